// A layer below includes one above: the build must refuse it.
#include "ui/DepotQml.hpp"
