#pragma once

#include <optional>
#include <string>
#include <utility>

namespace game::dialogue {

// One line of dialogue: who speaks (a character id) and what is said; either may be none.
class DialogueLine {
public:
    std::optional<std::string> actorId;
    std::optional<std::string> text;

    DialogueLine(std::optional<std::string> actorId, std::optional<std::string> text)
        : actorId(std::move(actorId)), text(std::move(text)) {}
};

}  // namespace game::dialogue
