/*
 * Lets things be hung on a character by socket id. MeshSockets maps the ids to the MeshSocket
 * scripts below it on waking, and its Attach forwards to the socket found, which parents the
 * object to its attach point. An unknown id or a socket without a child leaves the object where it
 * was.
 */
#include "game/combat/view/MeshSockets.h"

#include "platform/scene/Scene.h"

#include <vector>

namespace maskfire {

void MeshSocket::Awake() {
    Transform* own = GetTransform();
    _attachPoint = own && own->ChildCount() > 0 ? own->Child(0) : nullptr;
}

void MeshSocket::Attach(Transform& objTransform) {
    if (_attachPoint) {
        objTransform.SetParent(_attachPoint, false);
    }
}

void MeshSocket::RemapReferences(const ReferenceRemap& remap) {
    remap(_attachPoint);
}

void MeshSockets::MapSockets() {
    // Emptied first, so a second call forgets sockets that are gone.
    _socketMap.clear();
    if (!Owner()) {
        return;
    }
    std::vector<MeshSocket*> sockets;
    Owner()->GetScriptsInChildren(sockets, true);
    for (MeshSocket* socket : sockets) {
        _socketMap[socket->Id] = socket;
    }
}

MeshSocket* MeshSockets::Socket(SocketId socketId) const {
    const auto found = _socketMap.find(socketId);
    return found == _socketMap.end() ? nullptr : found->second;
}

void MeshSockets::Attach(Transform& objTransform, SocketId socketId) {
    if (MeshSocket* socket = Socket(socketId)) {
        socket->Attach(objTransform);
    }
}

void MeshSockets::RemapReferences(const ReferenceRemap& remap) {
    // The ids stay as keys; only the pointers are rewritten in place.
    for (auto& [id, socket] : _socketMap) {
        remap(socket);
    }
}

} // namespace maskfire
