#pragma once

// The value records the whole client shares. Every member has an initializer (`{}` for texts
// and lists) so that designated initializers may leave fields out without warnings.
#include "model/Conv.hpp"
#include "model/Msg.hpp"
#include "model/Piece.hpp"
#include "model/Reaction.hpp"
#include "model/Service.hpp"
