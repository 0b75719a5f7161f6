#version 330 core
// Skeleton attachments and blob outlines: vertices carry their own uv.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aTexCoord;

uniform mat4 mtxModel;
uniform mat4 mtxView;
uniform mat4 mtxProj;

out vec2 uv;

void main()
{
    uv = aTexCoord;
    gl_Position = mtxProj * mtxView * mtxModel * vec4(aPosition, 1.0);
}
