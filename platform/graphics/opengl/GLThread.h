#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <source_location>
#include <thread>
#include <type_traits>
#include <vector>

struct SDL_Thread;

namespace platform::graphics::opengl {

// A GL call as its caller made it, for the error check of each call: the call's name (none for
// what is not a GL call) and where it was made.
struct CallSite {
    const char* name = nullptr;
    std::source_location where{};
};

namespace glthread {
constexpr std::size_t kAlign = alignof(std::max_align_t);
constexpr std::size_t round(std::size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }
struct Header {
    void (*run)(const std::byte* self, const std::byte* data);
    CallSite site;
    std::uint32_t size;
};
constexpr std::size_t kHeader = round(sizeof(Header));
}  // namespace glthread

// Makes the GL calls of one context on a thread of its own, in the order they were posted, while the
// poster goes on with its next frame: a software driver's triangle set-up then overlaps the game's
// update instead of following it. Posted commands are plain copies (what they point at is copied
// with them, by postCopying), recorded in blocks the thread takes in turn; a call that answers
// something (a new name, a state, pixels read back) waits until the thread has made every earlier
// call and that one.
//
// Inline, the same calls are made at once on the poster's thread, where the context is then
// current: for timing the thread against no thread, for debugging, and for video drivers the
// thread has not been shown safe on.
//
// One thread posts: the one that made this object, which is the one that opened the window.
// Any other thread's post, call or setCurrent is refused with an error. At most one frame is being
// drawn while the next is recorded, so a frame's calls never mix with another's and nothing grows
// without bound.
class GLThread {
public:
    enum class Mode { Threaded, Inline };

    // `attach` makes the context current (answering whether it could), `detach` lets it go. Threaded,
    // both run on the drawing thread, first and last; inline, on the poster's thread, `attach` now
    // and whenever this becomes current again, `detach` at stop while current.
    GLThread(std::function<bool()> attach, std::function<void()> detach, Mode mode = Mode::Threaded);
    // The name the thread runs under, as tools that list a process's threads show it.
    static constexpr const char* kThreadName = "drawing";
    // Makes every posted call, then detaches and ends the thread.
    ~GLThread();
    // The same, ahead of the destructor; later calls are dropped. Every drawing thread stops this
    // way when the process exits, before the driver's own exit handlers run, unless a drawing
    // thread is what ends the process: none waits for its own calls.
    void stop();
    // Stops every drawing thread, each as stop() does, on the thread that opened their windows:
    // before a program exits, so that none is still inside the driver (compiling a shader of the
    // last frame) while the exit tears down what the driver and the libraries keep. The stop at
    // exit comes too late for that: the driver's own exit handlers, made after it, run before it.
    static void stopAll();
    GLThread(const GLThread&) = delete;
    GLThread& operator=(const GLThread&) = delete;

    // Inline when the switch QV_GL_THREAD is "0", threaded when it is "1"; otherwise threaded where
    // the thread is `shownSafe` (on the video driver the window is on), inline elsewhere.
    static Mode modeFromEnvironment(bool shownSafe);
    Mode mode() const { return inline_ ? Mode::Inline : Mode::Threaded; }

    // The thread the poster's GL calls go to (set by the window made current), or null.
    static GLThread* current() { return current_.load(std::memory_order_relaxed); }
    static void setCurrent(GLThread* thread);
    // Called once on the posting thread when the drawing thread can go no further (its display
    // connection broke while it drew), from the wait that found it; the game's thread saves and
    // ends the run there. Waits after it return once their calls can no longer be made.
    static void setOnBroken(void (*handler)()) { onBroken_ = handler; }
    // Called by the display library's fatal error handler: on a drawing thread, marks it broken
    // (it makes no further call: everything queued is dropped) and wakes the poster, then answers
    // true; elsewhere answers false.
    static bool breakIfDrawingThread();
    // On a broken drawing thread, inside the display library's handler that must not return: the
    // thread waits there until the process ends, and waits on it no longer wait for it.
    [[noreturn]] static void parkDrawingThread();

    // Each GL call is followed by a look at the context's error, and an error is written to
    // standard error naming the call and its caller (GL calls of a CallSite with a name only).
    static void setChecking(bool on) { checking_.store(on, std::memory_order_relaxed); }
    static bool checking() { return checking_.load(std::memory_order_relaxed); }

    // A call made later on the thread, in order: a trivially copyable function of nothing (it is
    // handed a null pointer), recorded as bytes.
    template <class F>
    void post(const F& f, CallSite site = {}) {
        static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                      "a posted call is copied as bytes");
        static_assert(alignof(F) <= kAlign);
        checkPoster();
        ++frameCalls_;
        if (inline_) {
            f(nullptr);
            if (site.name && checking()) check(site);
            return;
        }
        record(f, site);
        // Drawing that is never shown or waited for is handed over in pieces, so it cannot pile up.
        if (recording_->commands.size() + recording_->data.size() > kHandAt) hand();
    }
    // The same for a call reading `size` bytes at `bytes`: they are copied with it (before this
    // answers), and the call is handed the copy, which lives as long as the call.
    template <class F>
    void postCopying(const void* bytes, std::size_t size, const F& f, CallSite site = {}) {
        static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                      "a posted call is copied as bytes");
        checkPoster();
        ++frameCalls_;
        if (inline_) {
            f(static_cast<const std::byte*>(bytes));
            if (site.name && checking()) check(site);
            return;
        }
        // The copy and its call go into the one block being recorded: nothing hands it over between.
        const std::size_t at = keep(bytes, size);
        record(Reading<F>{f, at}, site);
        if (recording_->commands.size() + recording_->data.size() > kHandAt) hand();
    }
    // Makes the call on the thread after everything posted before it and answers what it answered.
    // It returns once the call has been made, or, the thread broken, once it never will be: what
    // `f` points at may live on the caller's stack.
    template <class F>
    auto call(F f, CallSite site = {}) -> decltype(f()) {
        using R = decltype(f());
        checkPoster();
        ++frameCalls_;
        ++frameWaits_;
        if (inline_) {
            if constexpr (std::is_void_v<R>) {
                f();
                if (site.name && checking()) check(site);
            } else {
                R result = f();
                if (site.name && checking()) check(site);
                return result;
            }
        } else if constexpr (std::is_void_v<R>) {
            const F* fn = &f;
            record([fn](const std::byte*) { (*fn)(); }, site);
            wait(hand());
        } else {
            R result{};
            R* out = &result;
            const F* fn = &f;
            record([fn, out](const std::byte*) { *out = (*fn)(); }, site);
            wait(hand());
            return result;
        }
    }

    // Hands what is recorded to the thread now (the driver starts on it sooner).
    void flush() {
        checkPoster();
        if (!inline_) hand();
    }
    // Hands the frame over, then waits until the frame before it is drawn.
    void endFrame();
    // Calls the poster's handler (once) when the thread is broken, without waiting for anything.
    void tellIfBroken();
    // Waits until every posted call is made.
    void finish() {
        checkPoster();
        if (!inline_) wait(hand());
    }

    // The error the context reports, oldest first; an error the check after each call has seen and
    // written out is still answered here once. Runs where the calls are made.
    unsigned takeError();

    // State as the poster last set it, for what must be known without waiting: the unpacking (to
    // size the copies of uploaded pixels) and the bound framebuffer. Set only by the calls that
    // change it (gl::PixelStorei, gl::BindFramebuffer, gl::DeleteFramebuffers).
    struct Recorded {
        int rowLength = 0, alignment = 4;
        unsigned framebuffer = 0;
    };
    const Recorded& recorded() const { return recorded_; }
    void recordUnpacking(int rowLength, int alignment) {
        recorded_.rowLength = rowLength;
        recorded_.alignment = alignment;
    }
    void recordFramebuffer(unsigned framebuffer) { recorded_.framebuffer = framebuffer; }

    // What the poster sent in the last frame it ended: the calls (posted, copied or waited for),
    // the calls among them that waited for their answer, and the bytes recorded for the thread
    // (calls and their copies; none inline).
    struct FrameCounts {
        std::size_t calls = 0, waits = 0, bytes = 0;
    };
    FrameCounts lastFrame() const { return lastFrame_; }

    // Whether `attach` made the context current.
    bool attached() {
        call([] {});
        return attached_;
    }
    // The bytes the blocks hold, recorded or not (their room kept for the next frames).
    std::size_t heldBytes();

private:
    static constexpr std::size_t kAlign = glthread::kAlign;
    static constexpr std::size_t kHeader = glthread::kHeader;
    using Header = glthread::Header;
    static constexpr std::size_t round(std::size_t n) { return glthread::round(n); }
    template <class F>
    static void invoke(const std::byte* self, const std::byte* data) {
        (*std::launder(reinterpret_cast<const F*>(self)))(data);
    }
    // A call with its copy at `at` in the block's data.
    template <class F>
    struct Reading {
        F f;
        std::size_t at;
        void operator()(const std::byte* data) const { f(data + at); }
    };

    // Bytes that keep their room from block to block, so a warm frame allocates nothing.
    class Bytes {
    public:
        std::byte* grow(std::size_t n);
        std::byte* begin() const { return bytes_.get(); }
        std::size_t size() const { return size_; }
        std::size_t capacity() const { return capacity_; }
        void clear() { size_ = 0; }
        // Gives the room back.
        void release() {
            bytes_.reset();
            size_ = capacity_ = 0;
        }

    private:
        struct Free {
            void operator()(std::byte* p) const { ::operator delete[](p, std::align_val_t(kAlign)); }
        };
        std::unique_ptr<std::byte[], Free> bytes_;
        std::size_t size_ = 0, capacity_ = 0;
    };
    struct Block {
        Bytes commands, data;
        bool endsFrame = false;
        std::size_t room() const { return commands.capacity() + data.capacity(); }
    };

    template <class F>
    void record(const F& f, CallSite site) {
        std::byte* at = recording_->commands.grow(kHeader + round(sizeof(F)));
        Header h{&invoke<F>, site, static_cast<std::uint32_t>(kHeader + round(sizeof(F)))};
        std::memcpy(at, &h, sizeof h);
        new (at + kHeader) F(f);
    }
    // Copies bytes for the call recorded next; answers their place from the start of the block's data.
    std::size_t keep(const void* bytes, std::size_t size) {
        std::byte* at = recording_->data.grow(round(size));
        if (size) std::memcpy(at, bytes, size);
        return static_cast<std::size_t>(at - recording_->data.begin());
    }
    void checkPoster() const {
        if (std::this_thread::get_id() != poster_) refuseOtherThread();
    }
    [[noreturn]] static void refuseOtherThread();
    // Looks at the context's error after the call made at `site`.
    void check(const CallSite& site);

    // Hands the recording to the thread; answers its number (kDropped when the thread is broken).
    std::uint64_t hand();
    // Waits until block `n` is done, or can no longer be.
    void wait(std::uint64_t n);
    // Waits, holding the lock, until `ready`; answers false when the thread broke first (the
    // poster's handler has then been called once).
    template <class Ready>
    bool await(std::unique_lock<std::mutex>& lock, Ready ready);
    // Gives back the room of kept blocks far larger than what the last frame recorded.
    void trim(std::size_t frameBytes);
    void run();
    void execute(const Block& b);

    static constexpr std::uint64_t kDropped = ~std::uint64_t(0);
    static inline std::atomic<GLThread*> current_{nullptr};
    static inline void (*onBroken_)() = nullptr;
    static std::atomic<bool> checking_;  // on by default in the sanitizer builds

    std::function<bool()> attach_;
    std::function<void()> detach_;
    const bool inline_;
    const std::thread::id poster_ = std::this_thread::get_id();
    bool attached_ = false;  // written by the thread before its first block
    Block* recording_ = nullptr;
    std::vector<std::unique_ptr<Block>> blocks_;  // every block, whoever holds it

    std::mutex mutex_;
    std::condition_variable work_, done_;
    // Blocks handed over and not yet drawn; a poster with this many waits.
    static constexpr std::size_t kQueue = 8;
    static constexpr int kBlocks = 3;  // made at the start
    static constexpr std::size_t kHandAt = std::size_t(32) << 20;
    std::array<Block*, kQueue> queue_{};
    std::size_t head_ = 0, queued_ = 0;
    std::vector<Block*> free_;
    std::uint64_t handed_ = 0, finished_ = 0;  // blocks
    std::uint64_t frames_ = 0, framesDrawn_ = 0;
    std::size_t frameBytes_ = 0;  // poster's side: recorded since the last frame ended
    std::size_t frameCalls_ = 0, frameWaits_ = 0;  // poster's side, likewise
    FrameCounts lastFrame_;
    Recorded recorded_;
    bool stopping_ = false;
    bool stopped_ = false;  // poster's side
    // Broken: the block it broke in (what comes after is dropped); the thread then left that block,
    // or waits in the display library for the process to end.
    bool broken_ = false;
    std::uint64_t brokenIn_ = 0;
    bool left_ = false, parked_ = false;
    bool toldBroken_ = false;  // poster's side
    bool dropping_ = false;    // the thread's: the block being made broke
    // Where the calls are made: an error the check saw, not yet taken; the errors written out.
    unsigned seenError_ = 0;
    int errorsShown_ = 0;
    // The video system's own thread: it frees what the video system keeps for the thread at its end.
    SDL_Thread* thread_ = nullptr;
};

}  // namespace platform::graphics::opengl
