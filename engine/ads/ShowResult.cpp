/*
 * Gives each show result a fixed lowercase name.
 */
#include "engine/ads/ShowResult.h"

namespace qm {

const char* ToString(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            return "failed";
        case ShowResult::Skipped:
            return "skipped";
        case ShowResult::Finished:
            return "finished";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

}  // namespace qm
