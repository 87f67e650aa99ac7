#include "shell/start/Setting.h"
namespace game { void Setting::init() {} }
