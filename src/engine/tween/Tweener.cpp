/*
 * Compiles the float and Vec2 tweeners that the header declares extern.
 */
#include "engine/tween/Tweener.h"

namespace engine {

template class BasicTweener<float>;
template class BasicTweener<Vec2>;

}  // namespace engine
