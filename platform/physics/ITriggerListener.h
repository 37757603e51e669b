#pragma once

namespace maskfire {

class Collider;

// Implemented by scripts that want to hear about trigger contacts. Both sides of a contact are
// told: the scripts on the trigger's object and the scripts on the other collider's object.
// Calls arrive during the physics step, once per entry and once per exit.
class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter(const Collider& other) = 0;
    virtual void OnTriggerExit(const Collider& other) { (void)other; }
};

} // namespace maskfire
