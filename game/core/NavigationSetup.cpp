/*
 * Tells the navigation system where to find and keep meshes and which layers count as floor,
 * replacing any folders set before.
 */
#include "game/core/NavigationSetup.h"

#include "engine/nav/NavSystem.h"
#include "engine/object/Layers.h"

void ConfigureNavigation(qm::NavSystem& nav, const std::string& assetsDir, const std::string& dataDir) {
    using qm::Layers;
    nav.cacheFolders = {assetsDir + "/navcache"};
    nav.storeFolder.clear();
    if (!dataDir.empty()) {
        nav.cacheFolders.push_back(dataDir + "/navcache");
        // Left empty when there is no data folder to keep meshes in.
        nav.storeFolder = dataDir + "/navcache";
    }
    // Door leaves and locks move, and rays-only helpers are no floor.
    nav.walkableLayers = Layers::AllLayers & ~Layers::GetMask({"DoorMainLayer", "LockLayer", "Ignore Raycast"});
}
