// The one-second tick: a routine on the start object that calls its listeners once a second of engine time.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Routine.h"

namespace game {

class TickGenerator {
public:
    using Call = std::function<void()>;

    // Makes the instance if there is none and starts the tick routine on the start object.
    static void init(platform::RoutineHost& mb);
    // Adds a listener, identified by its receiver; a receiver registered twice is called twice per tick.
    // ("register" is a reserved word.)
    static void register_(const void* receiver, Call call);
    // Removes the latest registration of the receiver; nothing happens before init.
    static void unregister(const void* receiver);

    static inline std::unique_ptr<TickGenerator> instance;

    struct Listener {
        const void* receiver;
        std::shared_ptr<const Call> call;  // shared: a tick's pass keeps it alive without copying it
    };
    // In order of registration.
    std::vector<Listener> updater;

    static void reset();

private:
    // Calls the listeners present when the tick starts.
    void tick();
    static platform::Routine tickRoutine();
    std::shared_ptr<platform::RoutineState> routine_;
    std::vector<Listener> pass_;  // the listeners of the running tick, kept for its room
};

}  // namespace game
