// The navigation component types content files may name.
#include "engine/nav/NavContent.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshDebugView.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/Model.h"

namespace engine {

// Registers the model types, then each navigation component under the name that content files use
// for it. The strings are part of the file format, so renaming one breaks the files that use it.
void RegisterNavTypes(ContentPack& content) {
    RegisterModelTypes(content);
    content.Components().Register<NavMeshSurface>("NavMeshSurface");
    content.Components().Register<NavMeshSource>("NavMeshSource");
    content.Components().Register<NavMeshAgent>("NavMeshAgent");
    content.Components().Register<NavMeshDebugView>("NavMeshDebugView");
}

}  // namespace engine
