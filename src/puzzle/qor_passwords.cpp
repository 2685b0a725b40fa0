// The 26 passwords a game may hide: nine-letter words, one for each first
// letter in alphabetical order, so that entry i begins with 'A' + i.
#include "puzzle/qor_code.h"

const char* const Passwords[QOR_CODE_NUM_PASSWORDS] = {
    "ADVENTURE", "BUTTERFLY", "CHOCOLATE", "DISCOVERY", "EVERGREEN", "FIREWORKS", "GRASSLAND", "HARMONICA", "INVENTION",
    "JELLYFISH", "KNOWLEDGE", "LIGHTNING", "MOONLIGHT", "NEIGHBOUR", "ORCHESTRA", "PINEAPPLE", "QUESTIONS", "RAINDROPS",
    "SUNFLOWER", "TELESCOPE", "UMBRELLAS", "VEGETABLE", "WATERFALL", "XYLOPHONE", "YESTERDAY", "ZOOKEEPER",
};
