#pragma once
// The hand-over after a camera has drawn its image: components on the camera's object that implement
// IImageEffect get the rendered source and a destination and may draw the source onto the destination with
// a material in one full-screen pass. The pass only records what to draw; the renderer executes it. When no
// effect writes, the renderer shows the source as it is.
#include <vector>

namespace skyrend {

class Material;

class ImagePass {
 public:
  struct Blit {
    int source = 0;
    int destination = 0;
    const Material* material = nullptr;
  };

  ImagePass(int source, int destination) : _source(source), _destination(destination) {}

  int Source() const { return _source; }
  int Destination() const { return _destination; }
  // One full-screen pass of the source through `material` into the destination.
  void Blit(const Material& material) { _blits.push_back({_source, _destination, &material}); }
  bool Written() const { return !_blits.empty(); }
  const std::vector<struct Blit>& Blits() const { return _blits; }

 private:
  int _source;
  int _destination;
  std::vector<struct Blit> _blits;
};

class IImageEffect {
 public:
  virtual ~IImageEffect() = default;
  virtual void OnRenderImage(ImagePass& pass) = 0;
};

}  // namespace skyrend
