#pragma once

#include "framework/model/BaseBehaviour.h"

#include <cstdint>
#include <map>
#include <memory>

namespace maskfire {

// Attachment points of a character.
enum class SocketId : int32_t { Spine = 0, RightHand = 1 };

// One attachment point; things attached go below its first child.
class MeshSocket final : public BaseBehaviour {
public:
    MeshSocket() = default;
    explicit MeshSocket(SocketId id) : Id(id) {}
    MeshSocket(const MeshSocket& other) = default;

    SocketId Id = SocketId::Spine;

    // Parents the object below the attach point, keeping its local placement.
    void Attach(Transform& objTransform);
    Transform* AttachPoint() const { return _attachPoint; }

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

protected:
    void Awake() override;

private:
    Transform* _attachPoint = nullptr;
};

// The sockets below a character, by id (a later socket with the same id wins).
class MeshSockets final : public BaseBehaviour {
public:
    MeshSockets() = default;
    MeshSockets(const MeshSockets& other) = default;

    void Attach(Transform& objTransform, SocketId socketId);
    MeshSocket* Socket(SocketId socketId) const;
    // Maps the sockets found below this object; called when the script wakes.
    void MapSockets();

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

protected:
    void Awake() override { MapSockets(); }

private:
    std::map<SocketId, MeshSocket*> _socketMap;
};

} // namespace maskfire
