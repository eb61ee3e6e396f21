/*
 * Judges, during a scripted walk, whether the texts drawn over the town can be read and keep clear
 * of each other. The constructor hooks the driver's afterFrame, which picks the frames worth the
 * cost and hands them to check(). That gathers the rectangles of panels, texts and arrows,
 * measures the texts on the picture from readFrame(), and then compares them all. Failures are
 * remembered by key for the life of the watch, while legible sightings add up in a public map a
 * test can read afterwards.
 */
#include "HudWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Legibility.h"
#include "game/World.h"
#include "game/actor/ActorRenderer.h"
#include "game/dialogue/BoxDialogueManager.h"
#include "game/dialogue/DialogueBox.h"
#include "game/location/LocationRenderer.h"
#include "game/minimap/MinimapRenderer.h"
#include "game/store/CurrencyRenderer.h"
#include "game/store/StoreUI.h"
#include "game/task/QuestArrowRenderer.h"
#include "game/task/TaskRenderer.h"
#include "game/time/DaySummary.h"
#include "game/time/TimeController.h"
#include "game/time/TimeRenderer.h"
#include "game/ui/InteractPrompt.h"
#include "game/ui/Notice.h"
#include "game/ui/PauseMenu.h"
#include "kit/display/BitmapData.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"
#include "quorvane/QvSprite.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/text/QvBitmapText.h"

namespace game::testbed {

using Text = quorvane::text::QvBitmapText;

// Walks depth first in member order, so a hidden group hides everything beneath it. Appends
// without clearing, which lets check() collect several renderers into one vector.
void shownTexts(quorvane::QvBasic* basic, std::vector<Text*>& out) {
    if (!basic || !basic->exists || !basic->visible) return;
    if (auto* text = dynamic_cast<Text*>(basic)) {
        if (text->text && !text->text->empty()) out.push_back(text);
        return;
    }
    if (auto* group = quorvane::group::QvTypedGroupBase::resolveGroup(basic))
        for (int i = 0; i < group->length; ++i) shownTexts(group->memberAt(i), out);
}

// The hook holds this object's address and takes the driver's single afterFrame slot, replacing
// whatever was there. The driver must outlive the watch, because the destructor clears the slot.
HudWatch::HudWatch(GameDriver& driver, int every) : driver_(driver), every_(every) {
    driver_.afterFrame = [this] {
        // A floater or a notice stands for a few frames only: those are all looked at.
        World* world = driver_.world();
        // The thresholds differ: one living member of the currency renderer is not yet a change,
        // but one in the notice is enough.
        const bool passing =
            world && (world->currencyRenderer->countLiving() > 1 || world->notice->countLiving() > 0);
        // The count goes up first, so with every = 2 the frames 2, 4, 6 are checked. An every of 0
        // would divide by zero.
        if (++frames_ % every_ == 0 || passing) check();
    };
}

HudWatch::~HudWatch() { driver_.afterFrame = nullptr; }

// The caller starts with any = false: the first visible part then replaces the box and later ones
// widen it. Members that are neither groups nor objects have no place and add nothing.
void HudWatch::extend(quorvane::QvBasic* basic, Box& box, bool& any) {
    if (!basic || !basic->exists || !basic->visible) return;
    if (auto* group = quorvane::group::QvTypedGroupBase::resolveGroup(basic)) {
        for (int i = 0; i < group->length; ++i) extend(group->memberAt(i), box, any);
        return;
    }
    auto* object = dynamic_cast<quorvane::QvObject*>(basic);
    if (!object) return;
    quorvane::math::QvPoint* at = object->getScreenPosition(quorvane::math::QvPoint::get(), nullptr);
    // Edges are inclusive, hence the minus 1: x 10 with width 8 gives 10 to 17, and x 10.5 gives
    // 10 to 18. The pooled point is given back only after this, its last use.
    const Box part{int(std::floor(at->x)), int(std::floor(at->y)),
                   int(std::ceil(at->x + object->get_width())) - 1,
                   int(std::ceil(at->y + object->get_height())) - 1};
    at->put();
    box = any ? Box{std::min(box.left, part.left), std::min(box.top, part.top),
                    std::max(box.right, part.right), std::max(box.bottom, part.bottom)}
              : part;
    any = true;
}

// Everything is collected before anything is judged, since whether a text is covered depends on
// all the others.
void HudWatch::check() {
    World* world = driver_.world();
    const auto& camera = quorvane::QvG::camera;
    if (!world || !camera || camera->_fxFadeAlpha > 0 || camera->_fxFlashAlpha > 0) return;
    // What lies over the texts: the panels, the dialogue box, the prompt's bubble.
    std::vector<Box> over;
    // Null under another kind of dialogue manager; the list then holds a null entry, which
    // extend() skips.
    auto* box = dynamic_cast<dialogue::BoxDialogueManager*>(world->dialogueManager.get());
    for (quorvane::QvBasic* panel : std::vector<quorvane::QvBasic*>{
             world->interactPrompt.get(), world->taskRenderer.get(), world->minimapRenderer.get(),
             world->storeUI.get(), box ? box->box.get() : nullptr, world->daySummary.get(),
             world->pauseMenu.get()}) {
        Box bounds{};
        bool any = false;
        extend(panel, bounds, any);
        if (any) over.push_back(bounds);
    }
    auto frame = driver_.readFrame();
    if (!frame) return;
    std::vector<Text*> hud, labels;
    shownTexts(world->timeRenderer.get(), hud);
    shownTexts(world->currencyRenderer.get(), hud);
    shownTexts(world->notice.get(), hud);
    shownTexts(world->actorRenderer->questLabels.get(), labels);
    shownTexts(world->locationRenderer.get(), labels);
    shownTexts(world->questArrowRenderer.get(), labels);

    std::vector<Shown> shown;
    for (Text* text : hud) shown.push_back({text, legibility(*frame, *text), {}, false});
    for (Text* text : labels) shown.push_back({text, legibility(*frame, *text), {}, true});
    // One pixel of margin takes in the ground beside the glyphs. Two texts with a single free
    // pixel between them therefore meet; with two free pixels they do not.
    for (Shown& s : shown)
        s.box = {s.legibility.left - 1, s.legibility.top - 1, s.legibility.right + 1,
                 s.legibility.bottom + 1};
    std::vector<Box> arrows;
    for (const auto& arrow : world->questArrowRenderer->arrows) {
        if (!arrow->visible) continue;
        // Counts sightings: one arrow visible in ten checked frames adds ten.
        ++arrowsSeen;
        // Turned about its centre: the box that holds it at any angle.
        const double half = std::max(arrow->get_width(), arrow->get_height()) / 2;
        const double cx = arrow->x + arrow->get_width() / 2, cy = arrow->y + arrow->get_height() / 2;
        arrows.push_back({int(std::floor(cx - half)), int(std::floor(cy - half)),
                          int(std::ceil(cx + half)) - 1, int(std::ceil(cy + half)) - 1});
    }
    const Text* clock = world->timeRenderer->timeText.get();
    const Text* coins = world->currencyRenderer->coinsText.get();
    const double phase = world->timeController->getPhase();
    // Only the first failure under a key is reported, so a fault lasting many frames gives one
    // message, and the walk goes on after it.
    auto report = [&](const std::string& key, const std::string& what) {
        if (failed_.insert(key).second)
            ADD_FAILURE() << what << " at phase " << phase << "; " << driver_.describe();
    };
    // A place label lies clear of its own marker and of every arrow.
    for (const auto& [id, marker] : world->locationRenderer->markerMap) {
        if (!marker->visible || !marker->label->visible) continue;
        for (const Shown& s : shown) {
            if (s.text != marker->label.get() || !s.legibility.drawn) continue;
            // The bare glyph edges, without the margin: a label may sit right beside its marker or
            // an arrow, but not share a pixel with it.
            const Box glyphs{s.legibility.left, s.legibility.top, s.legibility.right, s.legibility.bottom};
            Box icon{};
            bool any = false;
            extend(marker->sprite.get(), icon, any);
            if (any && icon.meets(glyphs))
                report("marker " + id, "the marker covers \"" + *s.text->text + "\"");
            for (const Box& arrow : arrows)
                if (arrow.meets(glyphs)) report("arrow " + id, "an arrow covers \"" + *s.text->text + "\"");
        }
    }
    for (const Shown& s : shown) {
        if (!s.legibility.drawn) continue;
        const std::string& name = *s.text->text;
        // Being covered is no failure in itself; it only spares the text the contrast test below.
        bool covered = false;
        for (const Shown& other : shown)
            if (&other != &s && other.legibility.drawn && other.box.meets(s.box)) {
                covered = true;
                // Nothing may reach into the clock or the coin counter but the counter's own change.
                const bool band = other.text == clock || other.text == coins;
                if (band && s.label) report("band " + name, "\"" + name + "\" reaches into the HUD band");
            }
        for (const Box& panel : over) covered = covered || panel.meets(s.box);
        for (const Box& arrow : arrows) {
            covered = covered || arrow.meets(s.box);
            // Clock and coin counter share one key, so whichever is hit first is the only one
            // reported.
            if (arrow.meets(s.box) && (s.text == clock || s.text == coins))
                report("arrow", "an arrow covers \"" + name + "\"");
        }
        // A text popping in or fading out is judged once it stands.
        if (covered || s.text->alpha < 0.8 || s.text->scale->x != 1 || s.text->scale->y != 1) continue;
        // A contrast of exactly 3.0 passes. The count is kept by wording, so a text whose wording
        // changes gets a new entry for each.
        if (s.legibility.contrast < LEGIBLE)
            report(name,
                   "contrast " + std::to_string(s.legibility.contrast) + " of " + s.legibility.describe);
        else
            ++seen[name];
    }
}

}  // namespace game::testbed
