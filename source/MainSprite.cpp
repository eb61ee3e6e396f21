/*
 * Creates the InitState in the constructor, so each Main starts with one.
 */
#include "InitState.h"
#include "Main.h"

Main::Main() { addChild(std::make_shared<InitState>()); }
