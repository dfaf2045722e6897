// placeholder until the folder has its first class
namespace { [[maybe_unused]] int placeholder_course = 0; }
