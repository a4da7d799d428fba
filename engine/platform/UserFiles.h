#pragma once

namespace qm {

// Files the game keeps for the player (settings, under the data folder).
class UserFiles {
public:
    // Called after a file under the data folder was written and synced. On the desktop the
    // write is durable already; in the browser the data folder is an in-memory copy of the
    // page's IndexedDB storage, and this starts copying it back there (the page queues the
    // copies, so none is lost to one still running).
    static void Persist();
};

}  // namespace qm
