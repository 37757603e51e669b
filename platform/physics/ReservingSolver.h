#pragma once

#include <btBulletDynamicsCommon.h>

namespace maskfire {

// Bullet's sequential-impulse solver with its scratch pools grown ahead of need. The base
// solver sizes several pools to the exact count of the group it is handed (bodies, joint rows,
// orderings), so a fight whose contact count creeps upward reallocates them again and again;
// here every pool is given twice what the group needs whenever it would overflow, so growth
// stops after a few steps at the fight's peak.
class ReservingSolver final : public btSequentialImpulseConstraintSolver {
protected:
    btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                          int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                          const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;
};

} // namespace maskfire
