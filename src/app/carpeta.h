#pragma once
namespace orv {
// At every start: prepares a fresh program folder (the embedded server's demo
// databases, a Pelk.ini whose one profile opens it and which names the demo
// accounting store, and that store), completes what a start stopped halfway
// left, and closes to everyone else the files and folders the program keeps
// there that an earlier version left open.
void PrepararCarpetaDemo();
}  // namespace orv
