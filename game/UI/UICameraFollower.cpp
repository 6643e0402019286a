/*
 * Copies the main camera's pose and lens onto its own object's camera, at once in Awake and
 * OnEnable and then, until OnDisable, whenever the camera rig announces that cameras are placed.
 */
#include "UI/UICameraFollower.h"

#include "engine/camera/CameraRigSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace UI {

void UICameraFollower::Awake() {
    if (auto* camera = gameObject().GetComponent<engine::Camera>()) {
        // The scene is drawn by the main camera; this one only carries the UI.
        camera->cullingMask = 0;
        camera->clearFlags = engine::CameraClearFlags::Nothing;
    }
    Follow();
}

void UICameraFollower::OnEnable() {
    auto& rig = engine::CameraRigSystem::Of(engine());
    _listener = rig.onCamerasPlaced.AddListener(LifeToken(), [this] { Follow(); });
    Follow();
}

void UICameraFollower::OnDisable() {
    // Looked up with a null check, so disabling also works when the engine has no rig system to
    // unsubscribe from.
    if (auto* rig = engine().GetSystem<engine::CameraRigSystem>())
        rig->onCamerasPlaced.RemoveListener(_listener);
    _listener = 0;
}

void UICameraFollower::Follow() {
    auto* own = gameObject().GetComponent<engine::Camera>();
    engine::Camera* main = engine::Camera::Main();
    // Without either camera, or when this one is the main camera, the values copied last stay.
    if (!own || !main || main == own)
        return;
    own->fieldOfView = main->fieldOfView;
    own->nearClipPlane = main->nearClipPlane;
    own->farClipPlane = main->farClipPlane;
    own->orthographic = main->orthographic;
    own->orthographicSize = main->orthographicSize;
    own->rect = main->rect;
    transform().SetPosition(main->transform().Position());
    transform().SetRotation(main->transform().Rotation());
}

} // namespace UI
