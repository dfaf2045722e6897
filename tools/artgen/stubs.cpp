#include "artkit.h"
namespace art {
void makeAfterImage(Output &) {}
}
