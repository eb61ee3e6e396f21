// The task table reader of TaskManager: load, parseTask and parseType.
#include <algorithm>
#include <cctype>

#include "game/dialogue/DialogueLine.h"
#include "game/item/ItemManager.h"
#include "game/location/LocationManager.h"
#include "game/save/TableValue.h"
#include "game/task/TaskManager.h"
#include "runtime/Std.h"
#include "runtime/Trace.h"

namespace game::task {

using runtime::Dynamic;
using save::TableValue;

namespace {

// Absent text prints as "null" within the quotes, so a trace about a nameless entry can still be
// built.
std::string inQuotes(const std::optional<std::string>& text) { return "\"" + text.value_or("null") + "\""; }

// The lines of a conversation array; an element that is not an object is traced and left out.
Task::Lines readLines(const Dynamic& array, const std::optional<std::string>& taskName) {
    // A missing or non-array value gives an empty list without a trace; only a bad element inside
    // an array is reported.
    Task::Lines lines;
    if (!array.isArray()) return lines;
    for (const Dynamic& line : array.asArray()) {
        if (!line.isObject()) {
            QV_TRACE("Task " + inQuotes(taskName) + ": a dialogue line is not an object, skipping.");
            continue;
        }
        lines.push_back(std::make_shared<dialogue::DialogueLine>(TableValue::text(line.field("actor")),
                                                                 TableValue::text(line.field("text"))));
    }
    return lines;
}

// "complete" comes in two shapes. An array is one set of lines for the whole task; an object is
// keyed by place id, so {"mill": {"lines": [...], "reward": 5}} fills completeLinesByTo and
// rewardsByTo under "mill". The task's name must already be set, because the traces quote it.
void readConversation(Task& task, const Dynamic& conversation) {
    task.startLines = readLines(conversation.field("start"), task.name);
    const Dynamic complete = conversation.field("complete");
    if (complete.isArray()) {
        task.completeLines = readLines(complete, task.name);
        return;
    }
    if (!complete.isObject()) return;
    // The keys are stored as written and are not compared with the task's destinations.
    for (const std::string& placeId : complete.fieldNames()) {
        const Dynamic entry = complete.field(placeId);
        if (!entry.isObject()) {
            QV_TRACE("Task " + inQuotes(task.name) + ": \"complete\" entry " + inQuotes(placeId) +
                     " is not an object, skipping.");
            continue;
        }
        const Dynamic lines = entry.field("lines");
        // Lines and reward are read independently, so a place may have either one alone. A missing
        // reward sets no key, which keeps it distinct from a reward of 0.
        if (lines.isArray()) task.completeLinesByTo.set(placeId, readLines(lines, task.name));
        const Dynamic reward = entry.field("reward");
        if (!reward.isNull()) task.rewardsByTo.set(placeId, TableValue::integer(reward));
    }
}

}  // namespace

// Case is ignored, so "Escort" and "ESCORT" match alike. Missing or unknown text becomes Delivery,
// and the entry must then pass the item, pick-up and destination checks of a delivery.
TaskType TaskManager::parseType(const std::optional<std::string>& text) {
    if (!text) return TaskType::Delivery;
    std::string lower = *text;
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "escort") return TaskType::Escort;
    if (lower == "find") return TaskType::Find;
    if (lower == "photo") return TaskType::Photo;
    return TaskType::Delivery;
}

// Plain fields are copied first without checks, then the references are resolved. The type has to
// be known before that, since it decides which references are required. The first check that fails
// traces its reason and ends the entry.
std::shared_ptr<Task> TaskManager::parseTask(const Dynamic& entry, const item::ItemManager& itemManager,
                                             const location::LocationManager& places) const {
    auto task = std::make_shared<Task>();
    task->id = TableValue::text(entry.field("id"));
    task->name = TableValue::text(entry.field("name"));
    task->description = TableValue::text(entry.field("description"));
    task->precursorId = TableValue::text(entry.field("precursorId"));
    task->blockedByTasks = TableValue::textList(entry.field("blockedByTasks"));
    task->timeLimit = TableValue::optionalNumber(entry.field("timeLimit"));
    task->availableAt = TableValue::textList(entry.field("availableAt"));
    task->targetActorId = TableValue::text(entry.field("targetActorId"));
    task->reward = TableValue::optionalNumber(entry.field("reward"));
    task->type = parseType(TableValue::text(entry.field("type")));

    const std::optional<std::string> giverId = TableValue::text(entry.field("giverLocationId"));
    // Required for every type, so a task that gets into the list has a giver place.
    task->giverLocation = places.getLocationById(giverId);
    if (!task->giverLocation) {
        QV_TRACE("Skipping task " + inQuotes(task->name) + ": unknown giver " + inQuotes(giverId) + ".");
        return nullptr;
    }

    const std::optional<std::string> itemId = TableValue::text(entry.field("itemId"));
    // An item that is not found drops only a delivery; for the other types it leaves item null,
    // which TaskRenderer::formatTask accepts.
    if (itemId) task->item = itemManager.getItemById(itemId);
    if (task->type == TaskType::Delivery && !task->item) {
        QV_TRACE("Skipping delivery " + inQuotes(task->name) + ": item " + inQuotes(itemId) + " not found.");
        return nullptr;
    }

    const std::optional<std::string> fromId = TableValue::text(entry.field("fromId"));
    if (fromId) task->from = places.getLocationById(fromId);
    // A task that consumes carry needs a place to start from. For the rest, an absent or unknown
    // fromId just leaves from null.
    if (task->consumesCarry() && !task->from) {
        QV_TRACE("Skipping " + std::string(toString(task->type)) + " " + inQuotes(task->name) +
                 ": missing \"from\".");
        return nullptr;
    }

    const Dynamic toIds = entry.field("toIds");
    // Ids that match no place are dropped without a trace, and the rest keep their order: of two
    // ids with one known, the task keeps one destination and passes the next check.
    if (toIds.isArray()) {
        for (const Dynamic& id : toIds.asArray())
            if (auto place = places.getLocationById(TableValue::text(id)))
                task->tos.push_back(std::move(place));
    }
    // A photo may have no destination, since a portrait is taken where its sitter stands.
    if (task->type != TaskType::Photo && task->tos.empty()) {
        QV_TRACE("Skipping " + inQuotes(task->name) + ": no valid destinations.");
        return nullptr;
    }

    const Dynamic conversation = entry.field("conversation");
    if (conversation.isObject()) readConversation(*task, conversation);
    return task;
}

// Tasks are appended and the list is not cleared first, so a second call would add the table's
// entries again. itemManager and places are dereferenced for each entry and must not be null;
// actors is only stored.
void TaskManager::load(const std::shared_ptr<item::ItemManager>& itemManager,
                       const std::shared_ptr<location::LocationManager>& places,
                       const std::shared_ptr<actor::ActorManager>& actors) {
    actorManager = actors;
    locationManager = places;
    for (const Dynamic& entry : TableValue::readTable(TABLE))
        if (auto task = parseTask(entry, *itemManager, *places)) tasks.push_back(std::move(task));
    // The figure is the size of the list, so skipped entries are not in it.
    QV_TRACE("Loaded " + runtime::Std::intText(static_cast<int>(tasks.size())) + " tasks.");
}

}  // namespace game::task
