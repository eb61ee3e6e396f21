#include "game/actor/ActorManager.h"

#include "game/item/TableGraphic.h"
#include "game/save/TableValue.h"
#include "kit/utils/Assets.h"
#include "runtime/Trace.h"

namespace game::actor {

using save::TableValue;

void ActorManager::loadActors() {
    for (const runtime::Dynamic& entry : TableValue::readTable(TABLE)) {
        const std::optional<std::string> id = TableValue::text(entry.field("id"));
        const std::optional<std::string> imagePath = TableValue::text(entry.field("image"));
        const std::optional<std::string> profilePath = TableValue::text(entry.field("image_profile"));
        // A path the manifest does not list is the table's fault, said where the player sees it
        // (an asset that is no picture is said by the asset reader).
        const auto tellUnlisted = [&id](const char* field, const std::optional<std::string>& path) {
            if (path && !kit::utils::Assets::exists(*path))
                TableValue::tellNotAnAsset("character", id.value_or("null"), TABLE, field, *path);
        };
        // An asset that exists but is not an image is skipped like a missing one, so no character
        // ever holds a null graphic.
        auto image = item::tableGraphic(imagePath);
        if (!image) {
            tellUnlisted("image", imagePath);
            QV_TRACE("Skipping actor \"" + id.value_or("null") + "\": missing image \"" +
                     imagePath.value_or("null") + "\".");
            continue;
        }
        auto profile = item::tableGraphic(profilePath);
        if (!profile) {
            tellUnlisted("image_profile", profilePath);
            QV_TRACE("Skipping actor \"" + id.value_or("null") + "\": missing image_profile \"" +
                     profilePath.value_or("null") + "\".");
            continue;
        }
        auto actor = std::make_shared<Actor>();
        actor->id = id;
        actor->name = TableValue::text(entry.field("name"));
        actor->description = TableValue::text(entry.field("description"));
        actor->image = std::move(image);
        actor->imageProfile = std::move(profile);
        actor->locationId = TableValue::text(entry.field("location_id"));
        actor->voicePitch = TableValue::number(entry.field("voice_pitch"));
        actor->defaultLine = TableValue::text(entry.field("default_line"));
        actor->offsetX = TableValue::number(entry.field("offset_x"));
        actor->offsetY = TableValue::number(entry.field("offset_y"));
        // No id names nothing a line or a task could look up, so such a character is not filed.
        if (id) actors.set(*id, actor);
        QV_TRACE("Loaded actor: " + id.value_or("null"));
    }
}

std::shared_ptr<Actor> ActorManager::getActorById(const std::optional<std::string>& id) const {
    if (id) {
        if (const auto* found = actors.find(*id)) return *found;
    }
    QV_TRACE("Warning: Actor with ID '" + id.value_or("null") + "' not found.");
    return nullptr;
}

std::shared_ptr<Actor> ActorManager::getActorForLocation(const std::optional<std::string>& placeId) const {
    if (!placeId) return nullptr;
    for (const auto& [id, actor] : actors)
        if (actor->locationId == placeId) return actor;
    return nullptr;
}

std::shared_ptr<Actor> ActorManager::getClosestActor(double x, double y, double range) const {
    double best = range * range;
    std::shared_ptr<Actor> result;
    for (const auto& [id, actor] : actors) {
        if (!actor->locationId) continue;
        const double d2 = actor->distanceSqFrom(x, y);
        if (d2 <= best) {
            best = d2;
            result = actor;
        }
    }
    return result;
}

}  // namespace game::actor
