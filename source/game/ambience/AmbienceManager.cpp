/*
 * Plays the table's sound loops and mixes them by the listener's distance to the map's zones.
 * loadAmbiences fills the map of loops in which update looks up each zone's id, so it has to run
 * first. update collects the zones in reach, sorts them, keeps the nearest, turns distances into
 * shares and then writes all volumes in one pass. Both methods share warnedIds, so an id reported
 * while loading is not reported again for its zones.
 */
#include "game/ambience/AmbienceManager.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "game/save/TableValue.h"
#include "kit/utils/Assets.h"
#include "quorvane/QvG.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/sound/QvSound.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "runtime/Class.h"
#include "runtime/Dynamic.h"
#include "runtime/Trace.h"

namespace game::ambience {

const runtime::Class& AmbienceManager::staticClass() {
    static const runtime::Class& c = runtime::ClassDef<AmbienceManager>("game.ambience.AmbienceManager")
                                         .field("gainScale", &AmbienceManager::gainScale)
                                         .done();
    return c;
}
QV_REGISTER_CLASS(AmbienceManager)

void AmbienceManager::loadAmbiences() {
    // A missing or unreadable table is reported once by the reader and gives no entries.
    const std::vector<runtime::Dynamic> entries = save::TableValue::readTable(TABLE);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const runtime::Dynamic& entry = entries[i];
        // An entry that is not an object has no fields to ask for; it gets an empty value and is
        // dropped by the same check as a missing id.
        const runtime::Dynamic idValue = entry.hasFields() ? entry.field("id") : runtime::Dynamic();
        if (!idValue.isString()) {
            QV_TRACE("Warning: ambience entry " + std::to_string(i) + " has no id, ignoring.");
            continue;
        }
        const std::string id = idValue.asString();
        const runtime::Dynamic fileValue = entry.field("file");
        const std::string file = fileValue.isString() ? fileValue.asString() : std::string();
        if (!fileValue.isString() || !kit::utils::Assets::exists(file)) {
            if (fileValue.isString()) save::TableValue::tellNotAnAsset("ambience", id, TABLE, "file", file);
            QV_TRACE("Warning: ambience \"" + id + "\" missing file \"" + file + "\", ignoring.");
            // Marks the id as reported, so update stays quiet about zones that name this loop.
            warnedIds.set(id, true);
            continue;
        }
        const runtime::Dynamic gainValue = entry.field("gain");

        auto sound = quorvane::sound::QvSound::make();
        sound->loadEmbedded(file, true, false);
        // The volume goes to 0 before play, or the loop would be heard until the first update.
        sound->set_volume(0);
        quorvane::QvG::sound->list->add(sound);
        sound->play();

        auto ambience = std::make_shared<Ambience>();
        ambience->id = id;
        ambience->sound = sound;
        // A missing gain, or one that is not a number, counts as 0, and the loop then stays silent
        // whatever its share.
        ambience->gain = gainValue.isNumber() ? gainValue.asFloat() : 0.0;
        ambiences.set(id, ambience);
        QV_TRACE("Loaded ambience: " + id);
    }
}

void AmbienceManager::update(double x, double y, const std::vector<AmbienceZone>& zones) {
    // Each loop is set once, to what it ends the frame at: silent unless a kept zone gives it its
    // share. Silenced first and then given its share, a loop asked the audio library twice a frame.
    std::vector<std::pair<Ambience*, double>> volumes;
    // The raw pointers are good for this call because nothing below adds to or removes from
    // ambiences.
    volumes.reserve(ambiences.size());
    for (auto& entry : ambiences) volumes.emplace_back(entry.second.get(), 0.0);
    auto apply = [&volumes] {
        for (auto& [ambience, volume] : volumes) ambience->sound->set_volume(volume);
    };

    struct Candidate {
        double dist;
        std::size_t order;
        Ambience* ambience;
    };
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const AmbienceZone& zone = zones[i];
        const std::shared_ptr<Ambience>* found = ambiences.find(zone.id);
        if (!found) {
            if (!warnedIds.contains(zone.id)) {
                QV_TRACE("Warning: no ambience loaded for zone \"" + zone.id + "\", skipping.");
                warnedIds.set(zone.id, true);
            }
            continue;
        }
        const double d = std::sqrt((x - zone.x) * (x - zone.x) + (y - zone.y) * (y - zone.y));
        // A zone exactly MAX_RADIUS away still counts. Distances under 1 are raised to 1, which
        // avoids a division by zero when the listener stands on the zone and caps a weight at 1.
        if (d <= MAX_RADIUS) candidates.push_back({std::max(d, 1.0), i, found->get()});
    }
    if (candidates.empty()) {
        // The zeros still have to be written, or the loops would keep the volumes of the last
        // frame that had a zone in reach.
        apply();
        return;
    }

    // Nearest first; at equal distance the zone listed later comes first.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        // std::sort does not keep equal elements in order, so the zone's index breaks ties and
        // makes the result the same every frame.
        return a.dist != b.dist ? a.dist < b.dist : a.order > b.order;
    });
    if (candidates.size() > static_cast<std::size_t>(K)) candidates.resize(K);

    // Distances 100 and 200 weigh 0.0001 and 0.000025, so the shares are 0.8 and 0.2. With a gain
    // of 0.5 and gainScale 1, the nearer loop gets 0.8 * 0.5 * 1.5 = 0.6. A lone zone has share 1
    // at any distance within reach.
    double total = 0;
    std::vector<double> weights;
    weights.reserve(candidates.size());
    for (const Candidate& c : candidates) {
        weights.push_back(1.0 / std::pow(c.dist, POWER));
        total += weights.back();
    }
    // In the sorted order: of two kept zones naming one loop, the farther's share stands.
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        Ambience* a = candidates[i].ambience;
        for (auto& [ambience, volume] : volumes)
            if (ambience == a) volume = weights[i] / total * a->gain * AMBIENCE_GAIN * gainScale;
    }
    apply();
}

}  // namespace game::ambience
