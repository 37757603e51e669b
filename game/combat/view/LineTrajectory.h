#pragma once

#include "framework/model/BaseBehaviour.h"

#include <glm/vec3.hpp>

#include <memory>

namespace maskfire {

class LineRenderer;

// A line in the scene that can draw the arc of a throw.
class LineTrajectory final : public BaseBehaviour {
public:
    static constexpr int POINT_COUNT = 100;
    static constexpr float POINT_STEP = 0.05f; // seconds of flight between points

    // The most recently started line.
    static LineTrajectory* Instance;

    LineTrajectory();
    explicit LineTrajectory(LineRenderer* line);
    LineTrajectory(const LineTrajectory& other);
    ~LineTrajectory() override;

    // The arc of a throw from `origin` to `target` rising by about `jumpPower`.
    void ShowTrajectory(glm::vec3 origin, glm::vec3 target, float jumpPower);
    // Points of a flight from `origin` with velocity `velocity` under the world's gravity, up to
    // the first below the ground.
    void CalculateTrajectory(glm::vec3 origin, glm::vec3 velocity);
    void ClearTrajectory();

    LineRenderer* Line() const { return _line; }

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

protected:
    void Start() override;

private:
    LineRenderer* _line = nullptr;
};

} // namespace maskfire
