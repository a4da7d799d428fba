#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qm {

// The build list (assets/build.json) and scene loads. A load asked for during a frame takes
// effect at the end of that frame: every object not marked to survive is destroyed, the new
// scene's objects are created, then all their creation hooks run, then (next frame) start-up.
class SceneManager {
public:
    struct Entry {
        std::string name;
        std::string file;  // relative to the assets folder
    };

    // Reads the build list. Throws SceneError on a bad file.
    void LoadBuildList(const std::string& assetsDir);
    void SetBuildList(std::vector<Entry> entries, std::string assetsDir);
    const std::vector<Entry>& buildList() const { return entries; }
    int BuildIndexOf(const std::string& name) const;  // -1 when absent

    // Static-style access used by the game.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    struct ActiveScene {
        std::string name;
        int buildIndex = -1;
    };
    static ActiveScene GetActiveScene();

    void RequestLoad(const std::string& name);
    void RequestLoad(int buildIndex);
    bool HasPendingLoad() const { return pending.has_value(); }
    // Runs at the end of a frame: performs the pending load, if any. Returns false and logs
    // the error if the scene could not be loaded (the old scene is then kept running).
    bool ApplyPendingLoad();
    // Loads a scene now (start of a run, tests).
    bool LoadNow(const std::string& name);
    // Loads a scene file that is not in the build list (check scenes, tools), now. Its name is
    // the file's path; it has no build index.
    bool LoadFileNow(const std::string& relPath);

    const ActiveScene& active() const { return current; }
    const std::string& assetsDir() const { return assets; }
    const std::string& lastError() const { return error; }

private:
    bool Replace(const std::string& file, const std::string& name, int index);

    std::vector<Entry> entries;
    std::string assets;
    std::optional<int> pending;
    std::string pendingBadName;
    ActiveScene current;
    std::string error;
};

}  // namespace qm
