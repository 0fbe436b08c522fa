#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// Entries bound to nodes (each has a pointer field `node`) that are walked while the code they
// call adds and removes entries. Outside a walk a removal erases at once; during one it only
// clears the entry's node, so that nothing the walk holds moves or is freed under it, and the
// cleared entries are erased when the last walk ends. Entries added during a walk are
// appended.
template <class Entry>
class GuardedRegistry {
public:
    // Marks a walk for as long as it lives.
    class Walk {
    public:
        explicit Walk(GuardedRegistry& registry) : registry_(registry) { ++registry_.walks_; }
        ~Walk() {
            if (--registry_.walks_ == 0) registry_.compact();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        GuardedRegistry& registry_;
    };

    void add(Entry entry) { entries_.push_back(std::move(entry)); }

    // Removes every live entry `pick` chooses.
    template <class Pick>
    void removeIf(Pick pick) {
        if (walks_ == 0) {
            std::erase_if(entries_, [&](const Entry& e) { return !e.node || pick(e); });
            return;
        }
        for (Entry& e : entries_)
            if (e.node && pick(e)) release(e);
    }
    template <class Owner>
    void removeFor(const Owner* node) {
        removeIf([node](const Entry& e) { return e.node == node; });
    }
    // Removes one entry during a walk (the one being visited, say).
    void release(Entry& entry) {
        entry.node = nullptr;
        dirty_ = true;
    }

    // Calls `visit` on each live entry there was when the walk began, in the order added. The
    // entry a visit gets may move once the visit adds an entry: read what it needs first.
    template <class Visit>
    void forEach(Visit visit) {
        Walk walk(*this);
        const std::size_t count = entries_.size();
        // By index: a visit may add entries and move the vector.
        for (std::size_t i = 0; i < count; ++i)
            if (entries_[i].node) visit(entries_[i]);
    }

    // Index access, for a walk that needs its own order; hold a Walk meanwhile.
    std::size_t size() const { return entries_.size(); }
    Entry& operator[](std::size_t i) { return entries_[i]; }
    const Entry& operator[](std::size_t i) const { return entries_[i]; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    void reserve(std::size_t n) { entries_.reserve(n); }

    // Entries not yet removed (removed ones may wait for a walk to end).
    std::size_t liveCount() const {
        return std::size_t(
            std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.node; }));
    }

private:
    void compact() {
        if (!dirty_) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.node; });
        dirty_ = false;
    }

    std::vector<Entry> entries_;
    int walks_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
