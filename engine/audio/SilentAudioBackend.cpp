/*
 * Tracks how long sounds last without playing them: Submit turns commands into table entries,
 * Advance moves their cursors and retires voices that reach their length, and TakeEnded hands the
 * retired ids over once. Mix writes silence and moves no cursor.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioClip.h"

namespace qm {

void SilentAudioBackend::Submit(const std::vector<VoiceCommand>& commands) {
    for (const VoiceCommand& c : commands) {
        auto it = std::find_if(table.begin(), table.end(), [&](const Voice& v) { return v.id == c.id; });
        if (c.kind == VoiceCommand::Kind::Start) {
            if (it == table.end() && c.clip && c.clip->frames() > 0)
                table.push_back(Voice{c.id, c.clip->frames(), 0, c.params.loop});
        } else if (it != table.end()) {
            // A stopped voice leaves without entering done, so TakeEnded does not report it.
            if (c.kind == VoiceCommand::Kind::Stop)
                table.erase(it);
            else
                it->loop = c.params.loop;
        }
    }
}

void SilentAudioBackend::Advance(int64_t frames) {
    for (Voice& v : table) {
        v.cursor += frames;
        // Wrapping keeps a looping voice from being retired below: length 100, cursor 90 and 30
        // more frames give 20.
        if (v.loop) v.cursor %= v.length;
    }
    std::erase_if(table, [&](const Voice& v) {
        if (v.cursor < v.length) return false;
        done.push_back(v.id);
        return true;
    });
}

void SilentAudioBackend::TakeEnded(std::vector<uint32_t>& out) {
    out.insert(out.end(), done.begin(), done.end());
    done.clear();
}

bool SilentAudioBackend::Mix(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(std::max(frames, 0)));
    return false;
}

}  // namespace qm
