#pragma once
// A component is used with its GameObject: one header gives both, complete.
#include "engine/GameObject.h"
