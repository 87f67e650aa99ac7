// Work that brackets the hand-over of a login reply: each begin runs before its first step, each end
// after its last (in the reverse order), also when a step throws.
#pragma once

#include <utility>
#include <vector>

namespace game::login_hand_over {

using Bracket = std::pair<void (*)(), void (*)()>;

inline std::vector<Bracket>& brackets() {
    static std::vector<Bracket> list;
    return list;
}

// Registers one pair at start-up; always true.
inline bool addBracket(void (*begin)(), void (*end)()) {
    brackets().emplace_back(begin, end);
    return true;
}

// Holds the brackets begun for its lifetime.
class Held {
public:
    Held() {
        for (const auto& [begin, end] : brackets()) begin();
    }
    ~Held() {
        for (auto it = brackets().rbegin(); it != brackets().rend(); ++it) it->second();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
};

}  // namespace game::login_hand_over
