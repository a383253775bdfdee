#pragma once
namespace orv {
// Prepares a fresh program folder: the embedded server's demo databases, a
// Pelk.ini whose one profile opens it, and the demo accounting store.
void PrepararCarpetaDemo();
}  // namespace orv
