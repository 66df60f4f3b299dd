// The main menu's selection and album pieces: the level scroller on the main screen, the
// chapter entries of the chapter page, and the album with its counter and detail pop-up.
#pragma once
#include <optional>

#include <nlohmann/json.hpp>

#include "Engine/Object.h"

class MainMenuManager;
class LevelScrollUI;

namespace scenes {

// The level scroller in the main screen's `parent`; its album list is set once the album exists.
LevelScrollUI* BuildLevelScroller(eng::GameObject* parent, MainMenuManager& menu);
// One entry per chapter in the chapter page's list.
void BuildChapterEntries(eng::GameObject* list);
// The content's chapter list entry of a chapter (matched by its whole-number "chapter"), if any.
const nlohmann::json* ChapterListEntry(const std::optional<nlohmann::json>& list, int chapter);
// The album page's counter, its entries in a scrolling grid and the detail pop-up over
// `canvas`; returns the entries' list.
eng::GameObject* BuildAlbum(eng::GameObject* page, eng::GameObject* canvas);

}  // namespace scenes
