#pragma once
// An engine system that follows the content folder's layers: each time a Content reads the project settings,
// it hands the layer names and which layers meet to the world's system behind this interface (the physics
// system, whose contacts and queries filter by them). Content reaches it as FindSystem<ILayerTableUser>(),
// so it needs to know no system.
namespace skyrend {

class LayerTable;

class ILayerTableUser {
 public:
  virtual void UseLayers(const LayerTable& layers) = 0;

 protected:
  ~ILayerTableUser() = default;
};

}  // namespace skyrend
