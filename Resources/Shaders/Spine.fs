#version 330 core
in vec2 uv;

uniform sampler2D texture1;
uniform vec4 ourColor;

out vec4 fragColor;

void main()
{
    fragColor = texture(texture1, uv) * ourColor;
}
