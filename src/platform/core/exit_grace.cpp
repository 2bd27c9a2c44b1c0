#include "platform/core/exit_grace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace ps {

struct ExitGrace::Work::List {
    struct Entry {
        int id;
        std::string name;
        double maxSeconds;
        std::function<bool()> pending;
        std::function<void()> atExit;
    };
    std::vector<Entry> entries;
    int nextId = 1;
};

namespace {

using Clock = std::chrono::steady_clock;

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

ExitGrace::ExitGrace() : list(std::make_shared<Work::List>()) {}
ExitGrace::~ExitGrace() = default;

ExitGrace::Work::Work(Work&& other) noexcept : list(std::move(other.list)), id(other.id) {
    other.id = 0;
}

ExitGrace::Work& ExitGrace::Work::operator=(Work&& other) noexcept {
    if (this != &other) {
        Reset();
        list = std::move(other.list);
        id = other.id;
        other.id = 0;
    }
    return *this;
}

ExitGrace::Work::~Work() {
    Reset();
}

void ExitGrace::Work::Reset() {
    if (id == 0) return;
    if (const auto owner = list.lock())
        std::erase_if(owner->entries, [this](const List::Entry& e) { return e.id == id; });
    list.reset();
    id = 0;
}

ExitGrace::Work ExitGrace::Add(std::string name, double maxSeconds, std::function<bool()> pending,
                               std::function<void()> atExit) {
    const int id = list->nextId++;
    list->entries.push_back({id, std::move(name), maxSeconds, std::move(pending), std::move(atExit)});
    return Work(list, id);
}

std::vector<std::string> ExitGrace::PendingNames() const {
    std::vector<std::string> names;
    for (const auto& entry : list->entries)
        if (entry.pending && entry.pending()) names.push_back(entry.name);
    return names;
}

ExitGrace::Outcome ExitGrace::Finish(Engine& engine, double graceSeconds) {
    Outcome outcome;
    if (!(graceSeconds > 0)) graceSeconds = 0;
    const auto start = Clock::now();
    const auto limitOf = [graceSeconds](const Work::List::Entry& entry) {
        const double own = entry.maxSeconds >= 0 ? entry.maxSeconds : 0;  // NaN counts as none
        return std::min(own, graceSeconds);
    };
    for (const auto& entry : std::vector(list->entries))
        if (entry.atExit) entry.atExit();
    std::vector<std::string> waitedFor = PendingNames();
    if (waitedFor.empty()) return outcome;
    for (;;) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        // Entries may come and go while frames run: walk a copy of what is there now.
        std::vector<std::string> stillPending, outOfTime;
        double nearest = graceSeconds;
        const auto entries = list->entries;
        for (const auto& entry : entries) {
            if (!entry.pending || !entry.pending()) continue;
            const double limit = limitOf(entry);
            if (elapsed >= limit) {
                outOfTime.push_back(entry.name);
            } else {
                stillPending.push_back(entry.name);
                nearest = std::min(nearest, limit);
            }
        }
        if (stillPending.empty()) {
            outcome.left = std::move(outOfTime);
            // One more frame, so that whatever checks once per frame sees the last answers.
            engine.RunFrame(0);
            break;
        }
        // An answer arrives through the queue; otherwise look again shortly (a worker may have ended).
        const double waitSeconds = std::clamp(nearest - elapsed, 0.0, 0.005);
        engine.mainThread().WaitForPost(std::chrono::duration<double>(waitSeconds));
        engine.RunFrame(0);
    }
    outcome.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (const std::string& name : waitedFor)
        if (std::find(outcome.left.begin(), outcome.left.end(), name) == outcome.left.end())
            outcome.finished.push_back(name);
    if (!outcome.finished.empty())
        log::Info("Exit: " + Joined(outcome.finished) + " finished within " + Seconds(outcome.seconds) +
                  " s");
    if (!outcome.left.empty())
        log::Warning("Exit: " + Joined(outcome.left) + " did not finish within " + Seconds(outcome.seconds) +
                     " s and " + (outcome.left.size() == 1 ? "is" : "are") + " left unfinished");
    return outcome;
}

}  // namespace ps
