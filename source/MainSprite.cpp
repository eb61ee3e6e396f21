#include "Main.h"

Main::Main() {}
