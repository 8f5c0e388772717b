// Fixed record layouts the reader still understands (colour, material and
// vertex records of an old model format). Servers send none of them today.
#pragma once

#include <cstdint>
#include <vector>

#include "net/Vectors.h"

namespace vnet {

struct D3DCOLORVALUE {
    float r = 0, g = 0, b = 0, a = 0;
};

struct D3DMATERIAL9 {
    D3DCOLORVALUE Diffuse, Ambient, Specular, Emissive;
    float Power = 0;
};

struct Material {
    D3DMATERIAL9 d3dMaterial;
    int64_t dwColorOp = 0;
    int64_t dwColorArg1 = 0;
    int64_t dwColorArg2 = 0;
    int32_t nRenderFlags = 0;
    int64_t dwSrcBlend = 0;
    int64_t dwDestBlend = 0;
};

struct VertexXyzNormal {
    Vector3 baseVector;
    Vector3 n;
};

struct VertexT1 {
    Vector3 baseVector;
    Vector3 n;
    float tu = 0, tv = 0;
};

struct VertexSkinned {
    Vector3 vOrigin;
    int32_t nAffect = 0;
    std::vector<int32_t> pnJoints;
    std::vector<float> pfWeights;
};

}  // namespace vnet
