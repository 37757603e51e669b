/*
 * Runs just before Bullet fills its constraint pools for a group. It works out an upper bound for
 * each pool from the group's bodies, manifolds and joints, enlarges the pools that are too small,
 * then hands the unchanged arguments to the base setup.
 */
#include "platform/physics/ReservingSolver.h"

namespace maskfire {
namespace {

// The most rows one joint asks for (a six-axis constraint).
constexpr int ROWS_PER_CONSTRAINT = 6;

template <typename Array>
void Ensure(Array& array, int needed) {
    // Doubling happens only on a shortfall: a need of 100 with room for 80 reserves 200, so later
    // needs up to 200 allocate nothing. A need of 0 never allocates.
    if (array.capacity() < needed) {
        array.reserve(needed * 2);
    }
}

} // namespace

btScalar ReservingSolver::solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                                       btPersistentManifold** manifolds, int numManifolds,
                                                       btTypedConstraint** constraints, int numConstraints,
                                                       const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
    int contacts = 0;
    for (int i = 0; i < numManifolds; ++i) {
        contacts += manifolds[i]->getNumContacts();
    }
    // Up to two friction rows and three rolling-friction rows per contact.
    const int frictions = contacts * 2;
    const int rows = numConstraints * ROWS_PER_CONSTRAINT;
    // One slot more than the bodies, for the fixed body Bullet's solver adds.
    Ensure(m_tmpSolverBodyPool, numBodies + 1);
    Ensure(m_tmpSolverContactConstraintPool, contacts);
    Ensure(m_tmpSolverContactFrictionConstraintPool, frictions);
    Ensure(m_tmpSolverContactRollingFrictionConstraintPool, contacts * 3);
    Ensure(m_tmpSolverNonContactConstraintPool, rows);
    Ensure(m_tmpConstraintSizesPool, numConstraints);
    Ensure(m_orderTmpConstraintPool, contacts);
    Ensure(m_orderNonContactConstraintPool, rows);
    Ensure(m_orderFrictionConstraintPool, frictions);
    return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
}

} // namespace maskfire
