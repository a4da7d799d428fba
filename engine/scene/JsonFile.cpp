/*
 * Reads a JSON file or text into a document and reports failures as SceneError, prefixed with the
 * caller's label. Read checks the kind and size of the file before loading it whole, then hands
 * the text to Parse, which also limits nesting.
 */
#include "engine/scene/JsonFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/scene/SceneError.h"

namespace qm {

namespace {

// Thrown from inside the parser's callback to stop parsing at once, and turned into a SceneError
// by Parse.
struct TooDeep {};

}  // namespace

nlohmann::json JsonFile::Read(const std::string& fullPath, const std::string& label, bool comments) {
    std::error_code ec;
    const auto status = std::filesystem::status(fullPath, ec);
    if (ec || !std::filesystem::exists(status)) throw SceneError(label + ": cannot open file (not found)");
    if (std::filesystem::is_directory(status)) throw SceneError(label + ": is a folder, not a file");
    // Tested before opening, since opening something like a named pipe could block.
    if (!std::filesystem::is_regular_file(status)) throw SceneError(label + ": is not a regular file");
    const auto size = std::filesystem::file_size(fullPath, ec);
    if (ec) throw SceneError(label + ": cannot read file size: " + ec.message());
    // Checked before reading, so an oversized file is never pulled into memory.
    if (size > kMaxBytes)
        throw SceneError(label + ": file of " + std::to_string(size) + " bytes is larger than the limit of " +
                         std::to_string(kMaxBytes));
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) throw SceneError(label + ": cannot open file");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw SceneError(label + ": cannot read file");
    return Parse(text, label, comments);
}

nlohmann::json JsonFile::Parse(std::string_view text, const std::string& label, bool comments) {
    // The parser itself is not recursive; this stops a deep document before anything walks it.
    auto depthGuard = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        // The outermost container has depth 0. With a limit of 2, [[1]] passes at depths 0 and 1,
        // while [[[1]]] stops at depth 2.
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= kMaxDepth)
            throw TooDeep{};
        // Returning false would silently drop the value from the document.
        return true;
    };
    try {
        // The true makes syntax errors throw instead of yielding a discarded value; the last
        // argument lets the parser skip comments.
        return nlohmann::json::parse(text.begin(), text.end(), depthGuard, true, comments);
    } catch (const TooDeep&) {
        throw SceneError(label + ": nested deeper than " + std::to_string(kMaxDepth) + " levels");
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors carry a line and column; a number like 1e400 is out of range.
        throw SceneError(label + ": syntax error: " + e.what());
    }
}

}  // namespace qm
