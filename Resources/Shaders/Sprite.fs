#version 330 core
// Shows the part spriteRect (x, y, width, height in pixels) of the texture, tinted.
in vec2 quadUv;

uniform sampler2D spriteTexture;
uniform vec2 textureSize;
uniform vec4 spriteRect;
uniform vec4 ourColor;

out vec4 fragColor;

void main()
{
    // Kept half a pixel inside the cell so neighbouring cells of a sheet never bleed in.
    vec2 inCell = clamp(quadUv * spriteRect.zw, vec2(0.5), max(spriteRect.zw - vec2(0.5), vec2(0.5)));
    vec2 uv = (spriteRect.xy + inCell) / max(textureSize, vec2(1.0));
    fragColor = texture(spriteTexture, uv) * ourColor;
}
