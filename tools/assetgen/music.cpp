#include "assetgen.hpp"
namespace qor::assetgen {
void generate_music(Output&, const Options&) {} }
