#include "assetgen.hpp"
namespace qor::assetgen {
}
