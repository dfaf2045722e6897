// The resource library holds only the compiled-in pictures and sounds.
namespace brenlo_resources_anchor { int anchor = 0; }
