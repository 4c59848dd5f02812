// The game library's own unit: the subsystems live in their folders.
namespace velmora {
// The build's name for the game, shown in diagnostics.
extern const char* const kGameName;
const char* const kGameName = "velmora";
}  // namespace velmora
