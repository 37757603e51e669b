/*
 * Fills the background behind the interface showcase with a scaled floor plane and four coloured
 * boxes, and adds a camera only if there is no main one yet.
 */
#include "app/showcase/UiShowcaseScene.h"

#include "platform/camera/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace maskfire {

void BuildUiShowcaseScene(Scene& scene) {
    GameObject& floor = scene.CreateObject("ShowcaseFloor");
    floor.GetTransform().SetLocalScale({12.0f, 1.0f, 12.0f});
    floor.AddScript<MeshRenderer>(Primitives::Plane(), Material::Lit({0.35f, 0.42f, 0.38f, 1.0f}));
    const glm::vec4 colors[] = {
        {0.85f, 0.3f, 0.25f, 1.0f}, {0.25f, 0.5f, 0.9f, 1.0f}, {0.95f, 0.8f, 0.3f, 1.0f}, {0.6f, 0.35f, 0.8f, 1.0f}};
    const glm::vec3 places[] = {{-2.5f, 0.5f, 2.0f}, {2.2f, 0.5f, 2.8f}, {-1.8f, 0.5f, -2.6f}, {2.6f, 0.5f, -1.8f}};
    // Colors and places are read by the same index, so both need an entry for each box. The yaw
    // grows by 20 degrees a box: 0, 20, 40, 60.
    for (int i = 0; i < 4; ++i) {
        GameObject& box = scene.CreateObject("ShowcaseBox");
        box.GetTransform().SetPosition(places[i]);
        box.GetTransform().SetEulerAngles({0.0f, 20.0f * static_cast<float>(i), 0.0f});
        box.AddScript<MeshRenderer>(Primitives::Box(), Material::Lit(colors[i]));
    }
    // An existing main camera keeps its view. The new one looks down at 60 degrees from a height
    // of 11, so its centre line meets the floor about 6.4 units ahead, at z 0.4, close to the
    // middle of the boxes.
    if (!Camera::Main()) {
        GameObject& cameraObject = scene.CreateObject("ShowcaseCamera");
        cameraObject.GetTransform().SetPosition({0.0f, 11.0f, -6.0f});
        cameraObject.GetTransform().SetEulerAngles({60.0f, 0.0f, 0.0f});
        cameraObject.AddScript<Camera>();
    }
}

} // namespace maskfire
