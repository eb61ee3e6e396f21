#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <type_traits>
#include <vector>

struct SDL_Thread;

namespace platform::graphics::opengl {

namespace glthread {
constexpr std::size_t kAlign = alignof(std::max_align_t);
constexpr std::size_t round(std::size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }
struct Header {
    void (*run)(const std::byte* self, const std::byte* data);
    std::uint32_t size;
};
constexpr std::size_t kHeader = round(sizeof(Header));
}  // namespace glthread

// Makes the GL calls of one context on a thread of its own, in the order they were posted, while the
// poster goes on with its next frame: a software driver's triangle set-up then overlaps the game's
// update instead of following it. Posted commands are plain copies (what they point at is copied with
// `keep`), recorded in blocks the thread takes in turn; a call that answers something (a new name, a
// state, pixels read back) waits until the thread has made every earlier call and that one.
//
// One thread posts (the one that made it); at most one frame is being drawn while the next is
// recorded, so a frame's calls never mix with another's and nothing grows without bound.
class GLThread {
public:
    // `attach` runs first on the thread (makes the context current there, answering whether it
    // could), `detach` last.
    GLThread(std::function<bool()> attach, std::function<void()> detach);
    // Makes every posted call, then detaches and ends the thread.
    ~GLThread();
    // The same, ahead of the destructor; later calls are dropped. Every drawing thread stops this
    // way when the process exits, before the driver's own exit handlers run.
    void stop();
    GLThread(const GLThread&) = delete;
    GLThread& operator=(const GLThread&) = delete;

    // The thread the poster's GL calls go to (set by the window made current), or null.
    static GLThread* current() { return current_; }
    static void setCurrent(GLThread* thread) { current_ = thread && !thread->stopped_ ? thread : nullptr; }
    // Called once on the posting thread when the drawing thread can go no further (its display
    // connection broke while it drew); it is not expected to return. Waits after it return at once.
    static void setOnBroken(void (*handler)()) { onBroken_ = handler; }
    // Called by the display library's fatal error handler: on a drawing thread, marks it broken and
    // gives the poster `grace` to end the process from its own thread, then answers true (the poster
    // may itself be held up by the broken connection, behind this thread); elsewhere answers false.
    static bool breakIfDrawingThread(std::chrono::milliseconds grace);

    // A call made later on the thread, in order: a trivially copyable function of the recorded
    // data's start (where `keep` put its copies).
    template <class F>
    void post(const F& f) {
        static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                      "a posted call is copied as bytes");
        static_assert(alignof(F) <= kAlign);
        std::byte* at = recording_->commands.grow(kHeader + round(sizeof(F)));
        Header h{&invoke<F>, static_cast<std::uint32_t>(kHeader + round(sizeof(F)))};
        std::memcpy(at, &h, sizeof h);
        new (at + kHeader) F(f);
        // Drawing that is never shown or waited for is handed over in pieces, so it cannot pile up.
        if (recording_->commands.size() + recording_->data.size() > kHandAt) hand();
    }
    // Copies bytes for a posted call; answers their place from the start of the recorded data.
    std::size_t keep(const void* bytes, std::size_t size) {
        std::byte* at = recording_->data.grow(round(size));
        if (size) std::memcpy(at, bytes, size);
        return static_cast<std::size_t>(at - recording_->data.begin());
    }
    // Makes the call on the thread after everything posted before it and answers what it answered.
    template <class F>
    auto call(F f) -> decltype(f()) {
        using R = decltype(f());
        if constexpr (std::is_void_v<R>) {
            const F* fn = &f;
            post([fn](const std::byte*) { (*fn)(); });
            wait(hand());
        } else {
            R result{};
            R* out = &result;
            const F* fn = &f;
            post([fn, out](const std::byte*) { *out = (*fn)(); });
            wait(hand());
            return result;
        }
    }

    // Hands what is recorded to the thread now (the driver starts on it sooner).
    void flush() { hand(); }
    // Hands the frame over, then waits until the frame before it is drawn.
    void endFrame();
    // Waits until every posted call is made.
    void finish() { wait(hand()); }

    // The context's reset status (GL_NO_ERROR while it works), as the thread read it after its last
    // block. The thread reads it from the first call on (only a context with the robustness
    // extension may be asked).
    int resetStatus() {
        if (!watchingResets_) {
            watchingResets_ = true;
            post([this](const std::byte*) { readResets_ = true; });
        }
        return resetStatus_.load(std::memory_order_acquire);
    }
    // State as the poster last set it, for what must be known without waiting: the unpacking (to
    // size the copies of uploaded pixels) and the bound framebuffer.
    struct Recorded {
        int rowLength = 0, alignment = 4;
        unsigned framebuffer = 0;
    } recorded;

    // Whether `attach` made the context current on the thread.
    bool attached() {
        call([] {});
        return attached_;
    }

private:
    static constexpr std::size_t kAlign = glthread::kAlign;
    static constexpr std::size_t kHeader = glthread::kHeader;
    using Header = glthread::Header;
    static constexpr std::size_t round(std::size_t n) { return glthread::round(n); }
    template <class F>
    static void invoke(const std::byte* self, const std::byte* data) {
        (*std::launder(reinterpret_cast<const F*>(self)))(data);
    }

    // Bytes that keep their room from block to block, so a warm frame allocates nothing.
    class Bytes {
    public:
        std::byte* grow(std::size_t n);
        std::byte* begin() const { return bytes_.get(); }
        std::size_t size() const { return size_; }
        void clear() { size_ = 0; }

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
    };

    // Hands the recording to the thread; answers its number.
    std::uint64_t hand();
    // Waits until block `n` is done.
    void wait(std::uint64_t n);
    // Waits, holding the lock, until `ready`; answers false when the thread broke first (the poster's
    // handler has then been called, the lock let go).
    template <class Ready>
    bool await(std::unique_lock<std::mutex>& lock, Ready ready);
    void run();
    static void execute(const Block& b);

    static inline GLThread* current_ = nullptr;
    static inline void (*onBroken_)() = nullptr;

    std::function<bool()> attach_;
    std::function<void()> detach_;
    bool attached_ = false;  // written by the thread before its first block
    Block* recording_ = nullptr;
    std::vector<std::unique_ptr<Block>> blocks_;  // every block, whoever holds it

    std::mutex mutex_;
    std::condition_variable work_, done_;
    // Blocks handed over and not yet drawn; a poster with this many waits.
    static constexpr std::size_t kQueue = 8;
    static constexpr std::size_t kHandAt = std::size_t(32) << 20;
    std::array<Block*, kQueue> queue_{};
    std::size_t head_ = 0, queued_ = 0;
    std::vector<Block*> free_;
    std::uint64_t handed_ = 0, finished_ = 0;  // blocks
    std::uint64_t frames_ = 0, framesDrawn_ = 0;
    bool stopping_ = false;
    bool stopped_ = false;         // poster's side
    bool watchingResets_ = false;  // poster's side
    bool readResets_ = false;      // the thread's
    std::atomic<bool> broken_{false};
    bool toldBroken_ = false;  // poster's side
    std::atomic<int> resetStatus_{0};
    // The video system's own thread: it frees what the video system keeps for the thread at its end.
    SDL_Thread* thread_ = nullptr;
};

}  // namespace platform::graphics::opengl
