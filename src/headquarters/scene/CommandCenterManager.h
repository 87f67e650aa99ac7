// The headquarters scene root: the mine, lab and workroom rooms and the camera that renders them into
// a texture for the headquarters screen.
#pragma once

#include <memory>

#include "platform/Camera.h"
#include "platform/Engine.h"

namespace game {

class MineManager;
class LabManager;
class WorkRoomManager;

class CommandCenterManager : public platform::Component {
public:
    static constexpr int TEXTURE_HEIGHT = 172;
    static constexpr int TEXTURE_DEPTH = 24;

    // The one live root; none when there is none.
    static inline CommandCenterManager* instance = nullptr;
    // The render layer "command_center" of every figure.
    static inline int layer = 0;

    MineManager* mineManager = nullptr;
    LabManager* labManager = nullptr;
    WorkRoomManager* workRoomManager = nullptr;
    platform::Camera* commandCenterCam = nullptr;

    // Builds the root with its rooms and camera under parent and starts it.
    static CommandCenterManager* create(platform::GameObject& parent);

    ~CommandCenterManager() override;
    void onDestroy() override;

    // Finds the rooms and the camera, starts the mine's income, makes the target texture.
    void init();

    void loadMine();
    void loadLab();
    void loadWorkRoom();
    void unload();

private:
    // Becomes the instance, destroying an older live root.
    void takeInstance();
};

}  // namespace game
