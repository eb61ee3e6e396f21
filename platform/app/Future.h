#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Callback.h"
#include "runtime/Error.h"

namespace platform::app {

template <class T>
class Promise;

/// A value that arrives later, produced by a Promise.
///
/// Delivery is synchronous: listeners run on the thread that settles the promise, at the moment it
/// settles, in the order they were added. Nothing in the program settles promises off the main
/// thread, so listeners always run there. A completion or error listener added after the future
/// has settled runs at once with the outcome, so a listener is never missed, whichever comes first.
/// Progress reaches only the listeners present when it is reported.
///
/// A Future is a handle: copies share one state. A default-made Future is null (no state); using
/// a null future throws.
template <class T>
class Future {
public:
    /// Called with the value once the future completes.
    using CompleteListener = runtime::Callback<void(const T&)>;
    /// Called with the error's text once the future fails.
    using ErrorListener = runtime::Callback<void(const std::string&)>;
    /// Called with the amount loaded and the total, as the producer reports them.
    using ProgressListener = runtime::Callback<void(int, int)>;

    Future() = default;
    /// A null future, as the default.
    Future(std::nullptr_t) {}

    /// A future that has already completed with value.
    static Future withValue(T value) {
        Promise<T> promise;
        promise.complete(std::move(value));
        return promise.future();
    }

    /// A future that has already failed with error.
    static Future withError(std::string error) {
        Promise<T> promise;
        promise.error(std::move(error));
        return promise.future();
    }

    /// True when there is a state to use, as !isNull().
    explicit operator bool() const { return static_cast<bool>(state_); }
    /// True for a future with no state (default or nullptr); the other members throw on it.
    bool isNull() const { return !state_; }

    /// Whether the future completed with a value; throws on a null future.
    bool isComplete() const { return state().value.has_value(); }
    /// Whether the future failed; throws on a null future.
    bool isError() const { return state().error.has_value(); }

    /// The completed value; throws unless the future has completed.
    const T& value() const {
        if (!isComplete()) throw runtime::Error("Future.value: the future has not completed");
        return *state().value;
    }

    /// The error value; throws unless the future has failed.
    const std::string& error() const {
        if (!isError()) throw runtime::Error("Future.error: the future has not failed");
        return *state().error;
    }

    /// Adds a completion listener (run at once when already completed; never when failed); answers this
    /// future for chaining.
    const Future& onComplete(CompleteListener listener) const {
        State& s = state();
        if (!listener) return *this;
        if (s.value)
            listener(*s.value);
        else if (!s.error)
            s.completeListeners.push_back(std::move(listener));
        return *this;
    }

    /// Adds an error listener (run at once when already failed; never when completed); answers this future
    /// for chaining.
    const Future& onError(ErrorListener listener) const {
        State& s = state();
        if (!listener) return *this;
        if (s.error)
            listener(*s.error);
        else if (!s.value)
            s.errorListeners.push_back(std::move(listener));
        return *this;
    }

    /// Adds a progress listener; ignored once the future has settled. Answers this future for chaining.
    const Future& onProgress(ProgressListener listener) const {
        State& s = state();
        if (listener && !s.value && !s.error) s.progressListeners.push_back(std::move(listener));
        return *this;
    }

private:
    friend class Promise<T>;

    struct State {
        std::optional<T> value;
        std::optional<std::string> error;
        std::vector<CompleteListener> completeListeners;
        std::vector<ErrorListener> errorListeners;
        std::vector<ProgressListener> progressListeners;
    };

    explicit Future(std::shared_ptr<State> state) : state_(std::move(state)) {}

    State& state() const {
        if (!state_) throw runtime::Error("Null future");
        return *state_;
    }

    std::shared_ptr<State> state_;
};

/// The producer side of a Future: settles it once, with a value or an error, and may report
/// progress before that. Settling twice is a programming error and throws.
template <class T>
class Promise {
public:
    Promise() : state_(std::make_shared<State>()) {}

    /// The future this promise settles; every call answers a handle to the same state.
    Future<T> future() const { return Future<T>(state_); }

    /// Whether complete has been called.
    bool isComplete() const { return state_->value.has_value(); }
    /// Whether error has been called.
    bool isError() const { return state_->error.has_value(); }

    /// Settles with the value and runs the completion listeners; throws when already settled.
    void complete(T value) {
        settleCheck("complete");
        state_->value.emplace(std::move(value));
        // Listeners are released once the future settles; listeners added from here on run at once.
        auto listeners = std::move(state_->completeListeners);
        dropListeners();
        for (const auto& listener : listeners) listener(*state_->value);
    }

    /// Settles with the error and runs the error listeners; throws when already settled.
    void error(std::string error) {
        settleCheck("error");
        state_->error.emplace(std::move(error));
        auto listeners = std::move(state_->errorListeners);
        dropListeners();
        for (const auto& listener : listeners) listener(*state_->error);
    }

    /// Reports progress to the listeners present now; ignored once the future has settled.
    void progress(int loaded, int total) {
        if (state_->value || state_->error) return;
        auto listeners = state_->progressListeners;
        for (const auto& listener : listeners) listener(loaded, total);
    }

private:
    using State = typename Future<T>::State;

    void settleCheck(const char* operation) const {
        if (state_->value || state_->error)
            throw runtime::Error(std::string("Promise.") + operation +
                                 ": the promise has already been settled");
    }

    void dropListeners() {
        state_->completeListeners.clear();
        state_->errorListeners.clear();
        state_->progressListeners.clear();
    }

    std::shared_ptr<State> state_;
};

}  // namespace platform::app
