// A layer below includes one above: the build must refuse it.
#include "pairing/Jumelage.hpp"
