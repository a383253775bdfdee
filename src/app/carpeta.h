#pragma once
namespace orv {
// At every start: prepares a fresh program folder (the embedded server's demo
// databases, a Pelk.ini whose one profile opens it, and the demo accounting
// store), and closes to everyone else the files and folders the program
// keeps there that an earlier version left open.
void PrepararCarpetaDemo();
}  // namespace orv
