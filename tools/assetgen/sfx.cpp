#include "assetgen.hpp"
namespace qor::assetgen {
void generate_sfx(Output&, const Options&) {} }
