#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace qm {
class GameObject;
class Transform;
}  // namespace qm

// The minimap camera: hovers above the player and, when the enemy is on another storey, puts
// the "above" or "below" marker on the enemy's arrow; the player's heading marker follows the
// player's position and facing (the map itself keeps north up). Runs in LateUpdate so it sees
// the frame's final poses.
class MinimapCameraScript : public qm::Component {
public:
    // Storeys last entered (CurFloorScript writes them). Process-wide and never reset by a level
    // load: a new level starts with the previous one's values until its volumes are entered.
    static inline int playerFloor = 1;
    static inline int enemyFloor = 1;

    qm::Ref<qm::Transform> playerTransform;
    qm::Ref<qm::GameObject> enemyArrow;        // replaced at start by the object "EnemyArrow"
    qm::Ref<qm::GameObject> enemyAboveMarker;  // enemy on a higher storey than the player
    qm::Ref<qm::GameObject> enemyBelowMarker;  // enemy on a lower storey
    qm::Ref<qm::Transform> playerHeading;      // points where the player faces
    float cameraHeight = 110.0f;               // world units above the player
    float headingHeight = 40.5f;               // the heading marker's height above the player

    void Start() override;
    void LateUpdate() override;
};
