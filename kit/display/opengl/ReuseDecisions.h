#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kit::display::opengl {

// Draws described byte for byte, by everything that makes their pixels (the renderer writes the
// descriptions). A description found equal to another list's is replaced by that one (shared), so
// that lists which took it from each other compare by pointer: a layer's looks and last frame
// mostly did.
struct DrawList {
    using Description = std::shared_ptr<std::vector<std::uint8_t>>;
    std::vector<std::uint8_t> bytes;    // the description being appended
    std::vector<Description> draws;     // each draw's, never changed once ended
    std::vector<std::size_t> vertices;  // vertices of the draws up to each, counted
    std::size_t size() const { return draws.size(); }
    std::size_t verticesBefore(std::size_t i) const { return i ? vertices[i - 1] : 0; }
    bool same(std::size_t i, const DrawList& o, std::size_t j) const;
    // Draw i is described as `d` (found the same): its own description's room is kept for the next.
    void share(std::size_t i, const Description& d);
    // Ends the description being appended: a draw of that many vertices.
    void endDraw(std::size_t drawVertices);
    void keepFirst(std::size_t n);
    void clear() { keepFirst(0); }
};

// What one layer's draw reuse decides, frame to frame, knowing nothing of GL: which looks the
// frame's draws still follow, when to hold a draw back, which picture to give back, when to take a
// picture and for which look, and which looks and pictures make room.
//
// A look is one way the layer's draws went (a few are kept: a mark that blinks, a sprite that steps
// between two frames), with pictures of the layer after its first n draws for a few n (levels: say
// the map's, then everything). While the draws describe as a look's, they are held back; when
// every look they still follow has come to its end, or none follows them further, the picture of
// the longest level they cover is owed: put back in one quad before anything more is drawn (the
// held draws past it then drawn), or, when the layer ends there, read in the layer's place, so that
// the layer costs nothing. A level is taken in a frame whose first draws were also last frame's.
//
// What it decides is done by the Layer it is given: a Picture is whatever the layer takes its
// pictures in (the renderer's RenderTarget; a plain struct in the tests).
template <class Picture>
class ReuseDecisions {
public:
    // A picture is taken only for a start that saves at least this many vertices a frame: the copy
    // costs a pass of the layer in the frame it is taken.
    static constexpr std::size_t kWorthVertices = 256;
    // Levels kept for a look (at least 2): the shortest, what changes least, stays among them.
    static constexpr std::size_t kLevels = 3;
    // Looks kept (at most 32, one bit each), the one given back longest ago making room; and the
    // most the pictures of every layer may take together, bytes (keepWithin), which a large layer
    // meets first on its own.
    static constexpr std::size_t kLooks = 8;
    static constexpr std::size_t kPictureBytes = std::size_t(8) << 20;
    // A look not given back for this many frames is let go of, its pictures with it.
    static constexpr std::uint64_t kIdleFrames = 600;

    struct Level {
        std::size_t n = 0;
        std::shared_ptr<Picture> picture;  // shared by the looks that start alike
    };
    struct Look {
        DrawList kept;
        std::vector<Level> levels;  // by n, each the first n of `kept`, the last all of it
        std::uint64_t lastUsed = 0;
    };

    // What the decisions have done to the layer.
    class Layer {
    public:
        // Keeps the draw being taken: it is held back.
        virtual void hold() = 0;
        // The level's picture is given back for its first n draws (while they are still held).
        virtual void gaveBack(const Level& level) = 0;
        // Draws the picture over the whole layer, replacing what is there.
        virtual void putBack(const Picture& picture) = 0;
        // Draws the held draws from the first'th on, then lets every held draw go.
        virtual void replayHeld(std::size_t first) = 0;
        // A picture of the layer as it is now, in `spare` when one is given; null when none can
        // be made.
        virtual std::shared_ptr<Picture> takePicture(std::shared_ptr<Picture> spare) = 0;

    protected:
        ~Layer() = default;
    };

    // Starts the frame's run over a layer whose pictures take that many bytes each.
    void open(std::uint64_t frame, std::size_t pictureBytes) {
        for (std::size_t k = looks_.size(); k-- > 0;)
            if (looks_[k].lastUsed + kIdleFrames < frame) looks_.erase(looks_.begin() + std::ptrdiff_t(k));
        frame_ = frame;
        pictureBytes_ = std::max<std::size_t>(1, pictureBytes);
        open_ = true;
        holding_ = !looks_.empty();
        following_ = (std::uint32_t(1) << looks_.size()) - 1;
        givenBack_ = 0;
        owed_ = nullptr;
        failedAt_ = kNone;
        sameAsLast_ = last_.size() > 0;
        held_ = 0;
        now_.clear();
    }
    bool isOpen() const { return open_; }
    // The draws of the frame so far; the caller appends each draw's description, then calls take.
    DrawList& now() { return now_; }

    // Takes the draw last appended to now(): true when it is held or given back (the caller must
    // not draw it), false when it must be drawn as it comes.
    bool take(Layer& layer) {
        payOwed(layer);
        const std::size_t i = now_.size() - 1;
        // Compared with the looks first: last frame's draw is then most often the same description.
        std::uint32_t still = 0;
        std::size_t furthest = 0;
        if (holding_) {
            for (std::size_t k = 0; k < looks_.size(); ++k) {
                const DrawList& kept = looks_[k].kept;
                if ((following_ >> k & 1) && i < kept.size() && kept.same(i, now_, i)) {
                    now_.share(i, kept.draws[i]);
                    still |= std::uint32_t(1) << k;
                    furthest = std::max(furthest, kept.size());
                }
            }
        }
        const bool asLast = sameAsLast_ && i < last_.size() && last_.same(i, now_, i);
        if (asLast && !still) now_.share(i, last_.draws[i]);
        if (holding_) {
            if (still) {
                if (!asLast) sameAsLast_ = false;  // a kept start still serves: nothing to learn
                following_ = still;
                layer.hold();
                ++held_;
                if (i + 1 == furthest) fallBack(layer, i + 1);  // every look followed ends here
                return true;
            }
            fallBack(layer, i);
            payOwed(layer);
        }
        if (sameAsLast_ && !asLast) {
            sameAsLast_ = false;
            learn(layer, i, false);
        }
        return false;
    }

    // Ends the run: before anything but the run's own draws touches the layer or its clip, or
    // with the layer (layerEnds), when an owed picture stays owed: the layer is read as that
    // picture (owed()).
    void close(Layer& layer, bool layerEnds = false) {
        open_ = false;
        if (holding_) fallBack(layer, now_.size());
        if (!layerEnds) payOwed(layer);
        if (sameAsLast_ && now_.size() <= last_.size()) learn(layer, now_.size(), layerEnds);
        std::swap(last_, now_);
        now_.clear();
    }

    // The picture given back and not put back yet, let go of: after the layer ended, the picture to
    // read in its place.
    const Picture* takeOwed() { return std::exchange(owed_, nullptr); }

    // Forgets every look and picture, and the run.
    void drop() {
        looks_.clear();
        last_.clear();
        now_.clear();
        open_ = holding_ = false;
        owed_ = nullptr;
        held_ = 0;
    }
    // A run cut short (a pass that threw): nothing stays open or held for the next.
    void cut() {
        open_ = false;
        held_ = 0;
    }

    // Keeps the pictures of every layer's decisions within `bytes` together, between frames: the
    // look given back longest ago, of any layer, makes room, but each layer keeps its newest look.
    // `each(f)` calls f with each layer's decisions.
    template <class Each>
    static void keepWithin(Each&& each, std::size_t bytes) {
        for (;;) {
            std::size_t total = 0;
            ReuseDecisions* from = nullptr;
            std::size_t oldest = 0;
            each([&](ReuseDecisions& d) {
                total += d.pictures() * d.pictureBytes_;
                std::size_t newest = 0;
                for (std::size_t k = 1; k < d.looks_.size(); ++k)
                    if (d.looks_[k].lastUsed >= d.looks_[newest].lastUsed) newest = k;
                for (std::size_t k = 0; k < d.looks_.size(); ++k)
                    if (k != newest && (!from || d.looks_[k].lastUsed < from->looks_[oldest].lastUsed))
                        from = &d, oldest = k;
            });
            if (total <= bytes || !from) return;
            from->looks_.erase(from->looks_.begin() + std::ptrdiff_t(oldest));
        }
    }

    const std::vector<Look>& looks() const { return looks_; }
    // Every picture kept, once each.
    template <class F>
    void eachPicture(F&& f) {
        std::vector<const Picture*> seen;
        for (Look& l : looks_)
            for (Level& v : l.levels)
                if (std::find(seen.begin(), seen.end(), v.picture.get()) == seen.end()) {
                    seen.push_back(v.picture.get());
                    f(*v.picture);
                }
    }
    // Pictures kept, each once (counted without allocating: this runs after every frame).
    std::size_t pictures() const {
        std::size_t n = 0;
        for (std::size_t k = 0; k < looks_.size(); ++k)
            for (std::size_t i = 0; i < looks_[k].levels.size(); ++i) {
                const Picture* p = looks_[k].levels[i].picture.get();
                bool before = false;
                for (std::size_t j = 0; j <= k && !before; ++j)
                    for (std::size_t m = 0; m < (j == k ? i : looks_[j].levels.size()) && !before; ++m)
                        before = looks_[j].levels[m].picture.get() == p;
                n += !before;
            }
        return n;
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // The held draws stopped being the kept ones at draw `at`: gives back the longest level they
    // cover and draws the held ones past it.
    void fallBack(Layer& layer, std::size_t at) {
        holding_ = false;
        failedAt_ = at;
        Look* from = nullptr;
        const Level* covered = nullptr;
        for (std::size_t k = 0; k < looks_.size(); ++k) {
            if (!(following_ >> k & 1)) continue;
            for (const Level& l : looks_[k].levels)
                if (l.n <= at && (!covered || l.n > covered->n)) from = &looks_[k], covered = &l;
        }
        if (covered) giveBack(layer, *from, *covered);
        if (held_ > givenBack_) {
            payOwed(layer);
            layer.replayHeld(givenBack_);
        } else if (held_) {
            layer.replayHeld(held_);  // every one given back: nothing to draw
        }
        held_ = 0;
    }

    void giveBack(Layer& layer, Look& look, const Level& level) {
        if (&level == &look.levels.back()) look.lastUsed = frame_;  // the look itself, not a start it shares
        holding_ = false;
        givenBack_ = level.n;
        owed_ = level.picture.get();
        layer.gaveBack(level);
    }

    void payOwed(Layer& layer) {
        if (const Picture* p = takeOwed()) layer.putBack(*p);
    }

    // The first n draws of the run were also last frame's: takes their picture when it is worth it
    // (always when they are the whole layer).
    void learn(Layer& layer, std::size_t n, bool wholeLayer) {
        // Nothing is held here: the layer holds exactly the first n draws, or owes a level of them.
        // A picture of the whole layer saves the layer's pass, whatever it holds. The first draw is
        // the layer's own clear: alone it is nothing to keep.
        if (n <= givenBack_ || n < 2) return;
        if (!wholeLayer && now_.verticesBefore(n) - now_.verticesBefore(givenBack_) < kWorthVertices) return;
        payOwed(layer);
        // The look the picture goes to: one this frame is, up to n, takes it as a level; one this
        // frame was all of, then more, is extended; otherwise it starts a look of its own.
        Look* look = nullptr;
        bool extend = false, fresh = false;
        std::size_t best = 0;
        for (std::size_t k = 0; k < looks_.size(); ++k) {
            if (!(following_ >> k & 1)) continue;
            Look& l = looks_[k];
            const std::size_t alike = std::min(failedAt_, l.kept.size());
            if (n <= alike && (!look || extend || alike > best)) {
                look = &l, extend = false, best = alike;
            } else if (alike == l.kept.size() && (!look || (extend && alike > best))) {
                look = &l, extend = true, best = alike;
            }
        }
        // A picture no other level shares is taken again for the new one, or let go.
        std::shared_ptr<Picture> spare;
        auto drop = [&](Look& from, std::size_t k) {
            std::shared_ptr<Picture> p = std::move(from.levels[k].picture);
            from.levels.erase(from.levels.begin() + std::ptrdiff_t(k));
            if (p.use_count() == 1 && !spare) spare = std::move(p);
        };
        if (!look) {
            // A new look shares the pictures of the levels it starts with, from the look it
            // followed furthest.
            std::vector<Level> shared;
            for (std::size_t k = 0; k < looks_.size(); ++k) {
                if (!(following_ >> k & 1)) continue;
                std::vector<Level> alike;
                for (const Level& l : looks_[k].levels)
                    if (l.n <= std::min(failedAt_, n - 1)) alike.push_back(l);
                if (!alike.empty() && (shared.empty() || alike.back().n > shared.back().n)) shared = alike;
            }
            if (looks_.size() >= kLooks) {
                auto oldest = std::min_element(looks_.begin(), looks_.end(),
                                               [](const Look& a, const Look& b) { return a.lastUsed < b.lastUsed; });
                while (!oldest->levels.empty()) drop(*oldest, oldest->levels.size() - 1);
                looks_.erase(oldest);
            }
            looks_.emplace_back();
            look = &looks_.back();
            look->levels = std::move(shared);
            extend = fresh = true;
        }
        if (look->levels.size() >= kLevels) drop(*look, 1);  // the shortest (what changes least) stays
        std::shared_ptr<Picture> picture = layer.takePicture(std::move(spare));
        if (!picture) {
            if (fresh) looks_.pop_back();
            return;  // the layer is drawn as it comes
        }
        auto at = std::find_if(look->levels.begin(), look->levels.end(), [n](const Level& l) { return l.n > n; });
        look->levels.insert(at, Level{n, std::move(picture)});
        look->lastUsed = frame_;
        const std::size_t allowed = std::max<std::size_t>(kLevels, kPictureBytes / pictureBytes_);
        while (looks_.size() > 1 && pictures() > allowed) {
            std::size_t oldest = look == &looks_[0] ? 1 : 0;
            for (std::size_t k = 0; k < looks_.size(); ++k)
                if (&looks_[k] != look && looks_[k].lastUsed < looks_[oldest].lastUsed) oldest = k;
            const bool before = oldest < std::size_t(look - looks_.data());
            looks_.erase(looks_.begin() + std::ptrdiff_t(oldest));
            if (before) --look;
        }
        if (extend) {
            DrawList& kept = look->kept;
            kept.draws.assign(now_.draws.begin(), now_.draws.begin() + std::ptrdiff_t(n));
            kept.vertices.assign(now_.vertices.begin(), now_.vertices.begin() + std::ptrdiff_t(n));
        }
        givenBack_ = n;  // what the layer now holds is kept
    }

    std::vector<Look> looks_;
    DrawList last_, now_;
    std::uint64_t frame_ = 0;
    std::size_t pictureBytes_ = 1;
    // this frame's run
    bool open_ = false;
    bool holding_ = false;                // the draws so far are all some look's, held
    std::uint32_t following_ = 0;         // the looks the held draws are, one bit each
    std::size_t givenBack_ = 0;           // the n of the level given back
    const Picture* owed_ = nullptr;       // given back, not yet put back into the layer
    std::size_t failedAt_ = kNone;        // the draw no look followed was like
    bool sameAsLast_ = false;             // the draws so far are all last frame's
    std::size_t held_ = 0;                // draws held back
};

}  // namespace kit::display::opengl
