#pragma once

// The value records the whole client shares.
#include "model/Conv.hpp"
#include "model/Msg.hpp"
#include "model/Piece.hpp"
#include "model/Reaction.hpp"
#include "model/Service.hpp"
