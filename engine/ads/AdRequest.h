#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qm {

// What an ad load asks the network for. The game always sends an empty request (no keywords,
// no targeting, no test devices).
class AdRequest {
public:
    class Builder {
    public:
        Builder& AddKeyword(std::string keyword) {
            words.push_back(std::move(keyword));
            return *this;
        }
        AdRequest Build() const { return AdRequest(words); }

    private:
        std::vector<std::string> words;
    };

    const std::vector<std::string>& keywords() const { return words; }
    bool empty() const { return words.empty(); }

private:
    explicit AdRequest(std::vector<std::string> keywords) : words(std::move(keywords)) {}
    std::vector<std::string> words;
};

}  // namespace qm
