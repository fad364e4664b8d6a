#pragma once

#include "platform/NumberParse.h"
