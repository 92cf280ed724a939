// Placeholder until the game driver lands.
namespace town {}
