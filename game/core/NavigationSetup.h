#pragma once

#include <string>

namespace qm {
class NavSystem;
}

// How the game's navigation is set up, the same for the game and for the checks of its levels:
// meshes ship baked in assets/navcache (scripts/bake-navcache.sh), a level whose geometry changed
// is baked once and kept in the data folder, and door leaves and locks never shape the mesh.
void ConfigureNavigation(qm::NavSystem& nav, const std::string& assetsDir, const std::string& dataDir);
