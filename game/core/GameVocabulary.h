#pragma once

// The scene words the game's components recognise each other by: tags, physics layers, object
// and trigger names, animation parameters, input names and settings keys.
namespace vocab {

inline constexpr const char* TagPlayer = "Player";
inline constexpr const char* TagEnemy = "Enemy";
inline constexpr const char* TagPick = "Pick";
inline constexpr const char* TagDoor = "Door";
inline constexpr const char* TagLock = "Lock";
inline constexpr const char* TagUntagged = "Untagged";

inline constexpr const char* LayerDoorMain = "DoorMainLayer";
inline constexpr const char* LayerLock = "LockLayer";
// Where the two game layers sit in the engine's table (free slots after the engine's own).
inline constexpr int DoorMainLayerIndex = 8;
inline constexpr int LockLayerIndex = 9;

inline constexpr const char* ObjCanvas = "Canvas";
inline constexpr const char* ObjPlayer = "Player";
inline constexpr const char* ObjEnemyArrow = "EnemyArrow";

inline constexpr const char* TriggerBed = "Bed";
inline constexpr const char* TriggerKey = "Key";
inline constexpr const char* TriggerItemForDisactivate = "ItemForDisactivate";
inline constexpr const char* TriggerLoot = "Loot";
inline constexpr const char* TriggerActivateObj = "ActivateObj";
inline constexpr const char* TriggerDisActivateObj = "DisActivateObj";
inline constexpr const char* TriggerHome = "Home";
inline constexpr const char* TriggerFood = "Food";
inline constexpr const char* ItemForActivate = "ItemForActivate";

inline constexpr const char* AnimOpenDoor = "OpenDoor";

inline constexpr const char* AxisHorizontal = "Horizontal";
inline constexpr const char* AxisVertical = "Vertical";
inline constexpr const char* AxisLookHorizontal = "Horizontal1";
inline constexpr const char* AxisLookVertical = "Vertical1";
inline constexpr const char* ButtonJump = "Jump";

inline constexpr const char* KeySensitivity = "Sensitivity";
inline constexpr const char* KeyVolume = "Volume";
inline constexpr const char* KeyMusicVolume = "MusicVolume";
inline constexpr const char* KeyCompletedLevels = "CompletedLevels";
inline constexpr const char* KeyFirstTime = "1stTimeInGame";
inline constexpr const char* KeyLanguage = "Language";
inline constexpr const char* KeyControlType = "ContrType";

// Scenes of the build list the game loads by name (the levels are "1" to "15").
inline constexpr const char* SceneMainMenu = "MainMenu";
inline constexpr const char* SceneLoading = "Loading";
inline constexpr const char* SceneSchoolMenu = "SchoolSceneMenu";

// The random streams of the game, one per purpose (RandomStream::For): drawing more footsteps
// never re-times the enemy's patrol.
inline constexpr const char* RandomEnemy = "EnemyDecisions";
inline constexpr const char* RandomSounds = "Sounds";
inline constexpr const char* RandomLoading = "LoadingScreen";
inline constexpr const char* RandomProps = "Props";

// What the stored values may be, as the game reads them: levels won (0 to all fifteen), the two
// volumes (0 silent to 1 full) and the look sensitivity slider's span.
inline constexpr int LevelCount = 15;
inline constexpr float MaxSensitivity = 40.0f;

}  // namespace vocab

// Names the game's physics layers in the engine's layer table and declares the bounds of the
// stored settings. The app calls it once at start, before the first scene loads (scene files
// name these layers); calling it again is harmless.
void RegisterGameVocabulary();
